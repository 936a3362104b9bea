// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The page front-end's host: keys from the page's keyboard events, the screen
// presented on its canvas as it changes, the blinking of text and cursor at
// the VGA's cadence, tones through Web Audio and delays in real time.
//
// The program blocks as on the PC; with Asyncify a blocking call suspends the
// WebAssembly stack and gives the browser its event loop back until a key
// arrives, the next blink is due or the delay is over, so a waiting program
// costs no CPU. During a long computation Present() hands the browser a turn
// now and then, so the page stays responsive and the curve grows on screen.
//
// A link's keys (link_replay.h) come first, with the delays skipped and
// nothing drawn until the program, its keys all typed, waits for the next
// one: what the link's last key starts (a tone, a pause) is skipped too, so
// the link opens on its last screen at once. Every key the program takes goes
// back to the page in the key script syntax, and after each answered key the
// page gets the screen as text (page_reading.h).
//
// Tones go to the page stamped with the program's own clock, which a delay
// advances by exactly its length, not by however late the browser woke up:
// the page plays them on the audio clock a fixed lead later, so a 100 ms
// beep lasts 100 ms whatever the event loop did meanwhile. Pictures carry the
// same stamp, so the text drawn after a tone shows when the tone ends.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "frontends/common/screen_host.h"
#include "frontends/web/link_replay.h"
#include "frontends/web/page_reading.h"
#include "platform/keyboard.h"
#include "render/indexed_image.h"

namespace quadrix {

class WebHost : public ScreenHost {
 public:
  WebHost();

  // The program whose screens are read out (page_reading.h); set before it runs.
  void ReadProgram(const Program& program) { program_ = &program; }

  void WaitForKey(KeyQueue& queue) override;
  void BeforeKeyRead() override;
  void PollKeys(KeyQueue& queue) override;
  void Delay(int milliseconds) override;
  void Tone(int hertz) override;
  void Silence() override;
  void Present() override;

  // The program ended: the page keeps its last screen and says so.
  void ProgramEnded(int exitCode);

  // How often Present() looks at the screen and lets the browser run during a
  // long computation: 25 pictures a second show the curve growing, and each
  // costs the page a full conversion and scaling, so not more often.
  static constexpr double kPresentIntervalMs = 40;

  // How far ahead of the audio clock the page gets its tones: the most a
  // late wake-up may take before a tone's length suffers.
  static constexpr double kSoundLeadMs = 60;

 private:
  // What decides the picture; a present happens when it differs from the
  // last. A waiting text screen changes only in its cursor and blinking
  // cells: their rows go to the page, nothing else, and no rendering happens
  // while nothing changes.
  struct Shown {
    bool valid = false;
    bool graphics = false;
    std::uint64_t generation = 0;  // graphics screen
    std::array<Cell, TextConsole::kRows * TextConsole::kColumns> cells{};  // text screen
    TextPosition cursor;
    bool blinkVisible = false, cursorVisible = false;
    bool operator==(const Shown&) const = default;
  };
  Shown CurrentScreen() const;

  // Moves the page's keys into the queue; true when there were any.
  bool TakeKeys(KeyQueue& queue);
  // Types the link's next key, while it has keys; true when it did.
  bool TypeLinkKey(KeyQueue& queue);
  void HandleRequests();
  // atMs: the page time the picture belongs to, on the speaker's clock.
  void PresentIfChanged(double atMs);
  // A rectangle of the text picture, right and bottom exclusive.
  struct Band {
    int left, top, right, bottom;
  };
  static std::vector<Band> ChangedBands(const IndexedImage& before, const IndexedImage& now);
  // The text screen changed: its phase pictures are made anew, and the page's
  // picture is kept in shownFrame_.
  void ForgetPhasePictures();
  // The moment of what the program does now, on the speaker's clock.
  double SoundNowMs() { return ProgramNowMs() + kSoundLeadMs; }
  // The screen's text to the page: the program waits for a key, or a text
  // screen stands during a pause (the title, the farewell). A picture is read
  // only at a key read, once it is complete.
  void PublishReading(bool atKeyRead);
  // Milliseconds until the picture changes by itself; -1 when it will not.
  int MsUntilPictureChanges() const;
  std::int64_t ClockMs() const;
  // The program's clock (page time, ms): where the last delay ended, or
  // real time less the sound's lead if the program has fallen further behind.
  double ProgramNowMs();
  // The link's keys are all typed and the program waits: the page's turn.
  void EndReplay();

  double startMs_;  // the blink clock starts here, in the visible phase
  double lastPresentCheckMs_ = 0;
  double programMs_ = 0;
  bool replaying_ = false;  // a link's keys and what they start run without delays or drawing
  Shown shown_;
  // While the text stays, the screen only alternates among its pictures in
  // each blink and cursor phase (blinkVisible * 2 + cursorVisible): each is
  // rendered once, and what differs between two of them is found once.
  std::array<IndexedImage, 4> phasePictures_;
  std::array<bool, 4> phaseRendered_{};
  std::array<std::vector<Band>, 16> phaseChanges_;  // from * 4 + to
  std::array<bool, 16> phaseChangesKnown_{};
  int shownPhase_ = -1;  // the phase picture the page has; -1: shownFrame_ is
  IndexedImage shownFrame_;
  int screenshots_ = 0;
  LinkReplay link_;
  PageReading reading_;
  const Program* program_ = nullptr;
};

}  // namespace quadrix

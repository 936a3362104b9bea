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
// nothing drawn until they are all typed. Every key the program takes goes
// back to the page in the key script syntax, and after each answered key the
// page gets the screen as text (page_reading.h).

#include <cstdint>
#include <optional>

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

 private:
  // What decides the picture; a present happens when it differs from the last.
  struct Shown {
    bool graphics = false;
    std::uint64_t generation = 0;  // graphics screen
    std::optional<IndexedImage> text;  // the rendered text screen
  };

  // Moves the page's keys into the queue; true when there were any.
  bool TakeKeys(KeyQueue& queue);
  // Types the link's next key, while it has keys; true when it did.
  bool TypeLinkKey(KeyQueue& queue);
  void HandleRequests();
  void PresentIfChanged();
  // The screen's text to the page: the program waits for a key, or a text
  // screen stands during a pause (the title, the farewell). A picture is read
  // only at a key read, once it is complete.
  void PublishReading(bool atKeyRead);
  // Milliseconds until the picture changes by itself; -1 when it will not.
  int MsUntilPictureChanges() const;
  std::int64_t ClockMs() const;

  double startMs_;  // the blink clock starts here, in the visible phase
  double lastPresentCheckMs_ = 0;
  Shown shown_;
  IndexedImage frame_;
  int screenshots_ = 0;
  LinkReplay link_;
  PageReading reading_;
  const Program* program_ = nullptr;
};

}  // namespace quadrix

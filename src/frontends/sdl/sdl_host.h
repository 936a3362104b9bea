// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The SDL window front-end's host: keys from the window, the screen presented
// as it changes, the blinking of text and cursor at the VGA's cadence, tones
// on the audio device and delays in real time.
//
// Every blocking call sleeps in SDL_WaitEventTimeout, woken by the next event,
// the next blink or cursor toggle, or the end of the delay; nothing polls.
// Keys that arrive during a delay are kept for the next key read. Closing the
// window ends the run (RunStopped) from whichever call is active.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include <SDL.h>

#include "frontends/common/screen_host.h"
#include "frontends/sdl/sdl_speaker.h"
#include "frontends/sdl/sdl_window.h"
#include "render/indexed_image.h"
#include "render/text_renderer.h"

namespace quadrix {

// The picture the window was last given, before scaling.
struct PresentedFrame {
  IndexedImage image;            // 720×400 text or 640×480 graphics, colour numbers
  bool graphics = false;
  TextRenderOptions phases;      // the blink and cursor phases of a text frame
  std::uint64_t number = 0;      // counts the presents, from 1
};

class SdlHost : public ScreenHost {
 public:
  // `speaker` is null when muted.
  SdlHost(SdlWindow& window, SdlSpeaker* speaker);

  void WaitForKey(KeyQueue& queue) override;
  void PollKeys(KeyQueue& queue) override;
  void Delay(int milliseconds) override;
  void Tone(int hertz) override;
  void Silence() override;
  void Present() override;
  void KeyRead(std::uint8_t code) override;

  const PresentedFrame& LastPresented() const { return last_; }

  // For tests: called whenever a key read is about to sleep with no event
  // left to handle, after every present, and with every code the program read.
  void SetIdleHook(std::function<void(SdlHost&)> hook) { idleHook_ = std::move(hook); }
  void SetPresentHook(std::function<void(SdlHost&)> hook) { presentHook_ = std::move(hook); }
  void SetKeyReadHook(std::function<void(std::uint8_t)> hook) { keyReadHook_ = std::move(hook); }

  // How often Present() looks at the screen during a long computation.
  static constexpr std::uint64_t kPresentIntervalMs = 16;

 private:
  // What decides the picture; a present happens when it differs from the last.
  struct ScreenState {
    bool graphics = false;
    std::uint64_t generation = 0;  // graphics screen
    std::array<Cell, TextConsole::kColumns * TextConsole::kRows> cells{};
    TextPosition cursor{};
    bool blinkVisible = true;
    bool cursorVisible = false;
    bool operator==(const ScreenState&) const = default;
  };

  // The text screen rendered in each blink and cursor phase, for the cells
  // as they stand: a program waiting at its menu blinks without rendering.
  struct TextFrames {
    bool valid = false;
    std::array<Cell, TextConsole::kColumns * TextConsole::kRows> cells{};
    TextPosition cursor{};
    std::array<std::optional<IndexedImage>, 4> byPhase;  // index: blink visible × 2 + cursor visible
  };

  const IndexedImage& TextFrame(const ScreenState& state);
  void HandlePendingEvents();
  void HandleEvent(const SDL_Event& event);
  void HandleKeyDown(const SDL_KeyboardEvent& key);
  // Presents when the picture would differ from the last one presented.
  void PresentIfChanged();
  ScreenState CurrentState(std::uint64_t nowMs) const;
  // Blocks for at most `timeoutMs` (-1: no limit) or until an event came.
  void WaitForEvent(int timeoutMs);
  // The time until the picture changes by itself (blink, cursor) or the
  // speaker wants attention; -1 when nothing will.
  int MsUntilNextWake(std::uint64_t nowMs) const;
  static std::uint64_t NowMs() { return SDL_GetTicks64(); }

  SdlWindow& window_;
  SdlSpeaker* speaker_;
  ScreenState shown_{};
  bool redrawNeeded_ = true;  // the window needs the picture again (resize, expose)
  PresentedFrame last_;
  TextFrames textFrames_;
  std::uint64_t startMs_;  // the blink clock starts here, in the visible phase
  std::uint64_t lastPresentCheckMs_ = 0;
  std::function<void(SdlHost&)> idleHook_;
  std::function<void(SdlHost&)> presentHook_;
  std::function<void(std::uint8_t)> keyReadHook_;
};

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The SDL2 window front-end: the program in a window, with keys, blinking
// text, tones and sharp 4:3 scaling.

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/graphics_screen.h"

namespace quadrix {

class SdlHost;

// What the command line chooses for the window.
struct SdlOptions {
  bool mute = false;  // no audio device, no tones
};

// Runs the program in a window. Returns none when the window cannot be opened
// (nothing has run then), else the process exit status: the program's exit
// code, 0 when the window was closed.
[[nodiscard]] std::optional<int> RunSdlFrontend(const SdlOptions& options, const DriverSource& drivers);

// Points where a test can look at the running front-end and drive it (push
// SDL events, read the presented frame). Each is optional.
struct SdlRunHooks {
  std::function<void(SdlHost&)> started;    // the window is open, the program about to start
  std::function<void(SdlHost&)> idle;       // a key read is about to sleep, no event left
  std::function<void(SdlHost&)> presented;  // a new frame was presented
  std::function<void(std::uint8_t)> keyRead;  // the program read this key code
  // How long the last screen stays in view after the program ended by itself,
  // unless a key or closing the window ends it sooner.
  int finalScreenMs = 2000;
};

[[nodiscard]] std::optional<int> RunSdlFrontend(const SdlOptions& options, const DriverSource& drivers,
                                             const SdlRunHooks& hooks);

}  // namespace quadrix

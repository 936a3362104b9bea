// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs the real SDL front-end in a test: SDL's dummy video driver and its
// dummy audio driver (unless the environment names others, e.g. x11 under
// Xvfb), keys pushed as the SDL events a keyboard produces, and what the
// window was given read back before scaling.

#include <SDL.h>

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "frontends/sdl/sdl_host.h"
#include "platform/graphics_screen.h"
#include "platform/text_console.h"

namespace quadrix::testing {

// The events of a key sequence, as SDL delivers them from a keyboard: key
// down, text input for keys with a character, key up.
class SdlKeys {
 public:
  // Each character as typed on its key: key down, its text, key up; "\n"
  // is the Enter key.
  SdlKeys& Type(std::string_view utf8);
  // A key that gives no text (Enter, F1, Ctrl+F …): key down and key up.
  SdlKeys& Press(SDL_Keycode keycode, SDL_Scancode scancode, std::uint16_t modifiers = KMOD_NONE);
  // A keypad key with NumLock on: its key events and its text.
  SdlKeys& Keypad(SDL_Keycode keycode, SDL_Scancode scancode, std::string_view text);

  void PushAll() const;  // into SDL's event queue

 private:
  std::vector<SDL_Event> events_;
};

// A run: keys pushed at the start, then steps taken at the program's key
// waits (a key read about to sleep with every event handled). A step returns
// true when it is done; the next one follows at once, or once the events it
// pushed are handled. After the last step the window is closed.
struct SdlScript {
  SdlKeys keys;
  std::vector<std::function<bool(SdlHost&)>> steps;
  std::function<void(SdlHost&)> presented;  // after every present
  bool mute = true;
  const DriverSource* drivers = nullptr;  // the build's DRV directory when none
};

// What a run left behind.
struct SdlRunResult {
  std::optional<int> status;        // RunSdlFrontend's answer
  PresentedFrame last;              // the last frame presented
  std::optional<TextConsole> text;  // the text console when the window was closed
  std::vector<int> graphicsInk;     // for every graphics frame presented: its pixels not in colour 0
  int presents = 0;
  std::vector<int> keysRead;        // every code the program read, in order
};

SdlRunResult RunSdl(const SdlScript& script);

// Sets the SDL drivers for tests unless the environment chose them.
void UseTestDrivers();

// Pushes SDL_QUIT, as closing the window does.
void PushQuit();

}  // namespace quadrix::testing

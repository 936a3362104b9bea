// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/sdl/sdl_run.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "frontends/common/driver_directory.h"
#include "frontends/sdl/sdl_frontend.h"
#include "platform/cp437.h"

namespace quadrix::testing {
namespace {

// Makes one half of a key press. The pressed or released state follows from the type, so the two
// cannot contradict each other. Type, Press and Keypad build their sequences from this and
// TextEvent; PushAll later hands them to SDL.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode keycode, SDL_Scancode scancode, std::uint16_t modifiers) {
  SDL_Event event{};
  event.key.type = type;
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.sym = keycode;
  event.key.keysym.scancode = scancode;
  event.key.keysym.mod = modifiers;
  return event;
}

SDL_Event TextEvent(std::string_view utf8) {
  SDL_Event event{};
  event.text.type = SDL_TEXTINPUT;
  // One byte of the fixed-size field is kept back for the terminating zero; longer text is cut.
  // Type passes one character at a time, which fits easily.
  std::memcpy(event.text.text, utf8.data(), std::min(utf8.size(), sizeof event.text.text - 1));
  return event;
}

// The US layout's key of a letter, digit or space; others are left unknown.
SDL_Scancode ScancodeOf(SDL_Keycode keycode) {
  // Letters run in the same order in both numberings, so the distance carries over: d is 3 after
  // a, and SDL_SCANCODE_A + 3 is D.
  if (keycode >= SDLK_a && keycode <= SDLK_z) return static_cast<SDL_Scancode>(SDL_SCANCODE_A + (keycode - SDLK_a));
  if (keycode >= SDLK_1 && keycode <= SDLK_9) return static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (keycode - SDLK_1));
  // Zero needs its own line: as a character it comes before 1, but among the scancodes it follows
  // 9.
  if (keycode == SDLK_0) return SDL_SCANCODE_0;
  if (keycode == SDLK_SPACE) return SDL_SCANCODE_SPACE;
  return SDL_SCANCODE_UNKNOWN;
}

}  // namespace

void UseTestDrivers() {
  // The last argument, 0, keeps a value that is already set. SDL reads these variables when it
  // starts its subsystems, so this must run before that; RunSdl calls it first.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
}

SdlKeys& SdlKeys::Type(std::string_view utf8) {
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    if (utf8[pos] == '\n') {
      Press(SDLK_RETURN, SDL_SCANCODE_RETURN);
      ++pos;
      continue;
    }
    const std::size_t start = pos;
    // Moves pos past the character, so the bytes from start to pos are its UTF-8 text, two of them
    // for ä.
    const char32_t ch = NextUtf8(utf8, pos);
    // SDL's keycode of a character key is the character (lower case).
    const SDL_Keycode keycode = ch >= 'A' && ch <= 'Z' ? static_cast<SDL_Keycode>(ch - 'A' + 'a') : static_cast<SDL_Keycode>(ch);
    const SDL_Scancode scancode = ScancodeOf(keycode);
    // An A is the key a with Shift held, while its text event still says "A".
    const std::uint16_t modifiers = ch >= 'A' && ch <= 'Z' ? KMOD_LSHIFT : KMOD_NONE;
    events_.push_back(KeyEvent(SDL_KEYDOWN, keycode, scancode, modifiers));
    events_.push_back(TextEvent(utf8.substr(start, pos - start)));
    events_.push_back(KeyEvent(SDL_KEYUP, keycode, scancode, modifiers));
  }
  return *this;
}

SdlKeys& SdlKeys::Press(SDL_Keycode keycode, SDL_Scancode scancode, std::uint16_t modifiers) {
  events_.push_back(KeyEvent(SDL_KEYDOWN, keycode, scancode, modifiers));
  events_.push_back(KeyEvent(SDL_KEYUP, keycode, scancode, modifiers));
  return *this;
}

SdlKeys& SdlKeys::Keypad(SDL_Keycode keycode, SDL_Scancode scancode, std::string_view text) {
  // With NumLock on, the key-down of a digit gives no key by itself; the text event brings it, so
  // it arrives once.
  events_.push_back(KeyEvent(SDL_KEYDOWN, keycode, scancode, KMOD_NUM));
  events_.push_back(TextEvent(text));
  events_.push_back(KeyEvent(SDL_KEYUP, keycode, scancode, KMOD_NUM));
  return *this;
}

void SdlKeys::PushAll() const {
  // Copies each event, because SDL_PushEvent takes a pointer to a non-const one and the sequence
  // itself stays unchanged.
  for (SDL_Event event : events_) SDL_PushEvent(&event);
}

void PushQuit() {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
}

SdlRunResult RunSdl(const SdlScript& script) {
  UseTestDrivers();
  const SdlOptions options{.mute = script.mute};
  const DriverDirectory drivers({"DRV"});

  SdlRunResult result;
  std::size_t nextStep = 0;
  bool closing = false;
  SdlRunHooks hooks;
  hooks.finalScreenMs = 300;
  hooks.started = [&](SdlHost&) { script.keys.PushAll(); };
  hooks.presented = [&](SdlHost& host) {
    ++result.presents;
    result.last = host.LastPresented();
    if (result.last.graphics) {
      const auto& pixels = result.last.image.pixels;
      result.graphicsInk.push_back(
          static_cast<int>(std::count_if(pixels.begin(), pixels.end(), [](std::uint8_t p) { return p != 0; })));
    }
    if (script.presented) script.presented(host);
  };
  hooks.keyRead = [&](std::uint8_t code) { result.keysRead.push_back(code); };
  hooks.idle = [&](SdlHost& host) {
    // The program may wait for a key again before it handles the quit event. Without this check
    // the text would be taken again and a second quit pushed.
    if (closing) return;
    while (nextStep < script.steps.size()) {
      // A step that is not done is tried again at the next key wait; nextStep stays where it is.
      if (!script.steps[nextStep](host)) return;
      ++nextStep;
      // Events the step pushed are handled before the next step.
      if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
    }
    closing = true;
    // Taken before the quit event goes out, so it shows the screen as the last step left it.
    result.text = host.pc().text;
    PushQuit();
  };
  result.status = RunSdlFrontend(options, script.drivers ? *script.drivers : drivers, hooks);
  return result;
}

}  // namespace quadrix::testing

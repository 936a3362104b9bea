// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Turns SDL's keyboard events into PC key codes.
//
// Characters come from text input (SDL_TEXTINPUT, UTF-8), so the user's
// keyboard layout, dead keys and NumLock are honoured; they are mapped to code
// page 437. Key-down events give only the keys that produce no text: Enter,
// Escape, Backspace, Tab, Ctrl+letter and the keys without a character (two
// codes: 0 and the PC scan code). A key is therefore delivered from one of
// the two events, never from both.
//
// The functions take SDL's plain values (keycode, scancode, modifier bits),
// so they can be tested without a window.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <SDL_keycode.h>
#include <SDL_scancode.h>

#include "platform/keyboard.h"

namespace quadrix {

// What a key-down event means.
enum class KeyDownAction {
  kNone,              // nothing here (its character comes as text input, or it has no PC code)
  kKey,               // a PC key for the program
  kToggleFullscreen,  // Alt+Enter: the front-end's own key
  kScreenshot,        // Ctrl+F5: the front-end's own key
};

struct KeyDown {
  KeyDownAction action = KeyDownAction::kNone;
  PcKey key{};
  bool operator==(const KeyDown&) const = default;
};

// `modifiers` holds SDL_Keymod bits (KMOD_CTRL, KMOD_ALT, KMOD_SHIFT, KMOD_NUM …).
KeyDown TranslateKeyDown(SDL_Keycode keycode, SDL_Scancode scancode, std::uint16_t modifiers);

// The keys of a text input event: one per character that code page 437 has;
// characters it lacks are dropped.
std::vector<PcKey> TranslateTextInput(std::string_view utf8);

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every key that has a name, written once: its name in key scripts
// ({Enter}, {F1}), what it types on the PC, and, where the key exists
// there, the SDL scancode's name (SDL_GetScancodeName's), the browser's
// KeyboardEvent.key and the sequences terminals send for it. Key scripts
// and their tokens, the SDL window, the terminal's key decoder and the page
// (its table is generated from this one when the page is built) all read
// this table, so a key added here reaches all of them.

#include <array>
#include <string_view>

#include "platform/keyboard.h"

namespace quadrix {

struct NamedPcKey {
  std::string_view name;  // in key scripts, between braces
  PcKey key;
  std::string_view sdl = "";        // the SDL scancode of its key
  std::string_view sdlKeypad = "";  // the keypad key that gives it while NumLock is off
  std::string_view browser = "";    // KeyboardEvent.key
  std::array<std::string_view, 4> terminal = {};  // what terminals send, unmodified
};

// Enter, Escape, Backspace and Tab reach the window and the page with their
// Ctrl and Shift variants, which SDL's and the page's key handling decide
// (Ctrl+Enter is the line feed); Space and the other characters arrive as
// text. ESC O M is the keypad's Enter in application mode; ESC [ 7 ~ and
// ESC [ 8 ~ are rxvt's Home and End, ESC [ [ A … E the Linux console's F1 …
// F5.
inline constexpr std::array kNamedPcKeys = {
    NamedPcKey{"Enter", PcKey::Char(keycode::kEnter), "", "", "", {"\x1bOM"}},
    NamedPcKey{"Esc", PcKey::Char(keycode::kEscape)},
    NamedPcKey{"Space", PcKey::Char(keycode::kSpace)},
    NamedPcKey{"Backspace", PcKey::Char(keycode::kBackspace)},
    NamedPcKey{"Tab", PcKey::Char(keycode::kTab)},
    NamedPcKey{"Shift-Tab", PcKey::Extended(scan::kShiftTab), "", "", "", {"\x1b[Z"}},
    NamedPcKey{"F1", PcKey::Extended(scan::kF1), "F1", "", "F1", {"\x1b[11~", "\x1bOP", "\x1b[P", "\x1b[[A"}},
    NamedPcKey{"F2", PcKey::Extended(scan::kF1 + 1), "F2", "", "F2", {"\x1b[12~", "\x1bOQ", "\x1b[Q", "\x1b[[B"}},
    NamedPcKey{"F3", PcKey::Extended(scan::kF1 + 2), "F3", "", "F3", {"\x1b[13~", "\x1bOR", "\x1b[R", "\x1b[[C"}},
    NamedPcKey{"F4", PcKey::Extended(scan::kF1 + 3), "F4", "", "F4", {"\x1b[14~", "\x1bOS", "\x1b[S", "\x1b[[D"}},
    NamedPcKey{"F5", PcKey::Extended(scan::kF1 + 4), "F5", "", "F5", {"\x1b[15~", "\x1b[[E"}},
    NamedPcKey{"F6", PcKey::Extended(scan::kF1 + 5), "F6", "", "F6", {"\x1b[17~"}},
    NamedPcKey{"F7", PcKey::Extended(scan::kF1 + 6), "F7", "", "F7", {"\x1b[18~"}},
    NamedPcKey{"F8", PcKey::Extended(scan::kF1 + 7), "F8", "", "F8", {"\x1b[19~"}},
    NamedPcKey{"F9", PcKey::Extended(scan::kF1 + 8), "F9", "", "F9", {"\x1b[20~"}},
    NamedPcKey{"F10", PcKey::Extended(scan::kF1 + 9), "F10", "", "F10", {"\x1b[21~"}},
    NamedPcKey{"F11", PcKey::Extended(scan::kF11), "F11", "", "F11", {"\x1b[23~"}},
    NamedPcKey{"F12", PcKey::Extended(scan::kF12), "F12", "", "F12", {"\x1b[24~"}},
    NamedPcKey{"Up", PcKey::Extended(scan::kUp), "Up", "Keypad 8", "ArrowUp", {"\x1b[A", "\x1bOA"}},
    NamedPcKey{"Down", PcKey::Extended(scan::kDown), "Down", "Keypad 2", "ArrowDown", {"\x1b[B", "\x1bOB"}},
    NamedPcKey{"Left", PcKey::Extended(scan::kLeft), "Left", "Keypad 4", "ArrowLeft", {"\x1b[D", "\x1bOD"}},
    NamedPcKey{"Right", PcKey::Extended(scan::kRight), "Right", "Keypad 6", "ArrowRight", {"\x1b[C", "\x1bOC"}},
    NamedPcKey{"Home", PcKey::Extended(scan::kHome), "Home", "Keypad 7", "Home",
               {"\x1b[1~", "\x1b[7~", "\x1b[H", "\x1bOH"}},
    NamedPcKey{"End", PcKey::Extended(scan::kEnd), "End", "Keypad 1", "End", {"\x1b[4~", "\x1b[8~", "\x1b[F", "\x1bOF"}},
    NamedPcKey{"PgUp", PcKey::Extended(scan::kPgUp), "PageUp", "Keypad 9", "PageUp", {"\x1b[5~"}},
    NamedPcKey{"PgDn", PcKey::Extended(scan::kPgDn), "PageDown", "Keypad 3", "PageDown", {"\x1b[6~"}},
    NamedPcKey{"Ins", PcKey::Extended(scan::kIns), "Insert", "Keypad 0", "Insert", {"\x1b[2~"}},
    NamedPcKey{"Del", PcKey::Extended(scan::kDel), "Delete", "Keypad .", "Delete", {"\x1b[3~"}},
};

// The key of that name; null for none.
const NamedPcKey* NamedKeyCalled(std::string_view name);
// The named key that types that key; null for none.
const NamedPcKey* NamedKeyOf(PcKey key);

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Turns a fuzz input into the keys a whole-program run types.
//
// The first byte picks a dialect for the rest, so that one fuzzer reaches
// both the odd corners (any code, half of a two-part key) and the deep ones
// (a topic's form filled with sensible numbers and carried to its plot):
//
//   'S'  the rest is a key script ("1{Enter}-2.5{Enter}"), readable in the
//        seed corpus; a script that does not parse is typed as raw codes
//   'R'  raw codes 0-255, each byte one code
//   'D'  digit-heavy: most bytes become digits, the rest '.', '-', 'e',
//        Enter, SPACE, Escape, Backspace, the recall keys and two-part keys
//   'T'  tokens: each byte types a whole number and Enter, a digit, a menu
//        or prompt key, or SPACE
//
// Any other first byte chooses among R, D and T by its value and is typed
// itself. Every stream starts with the SPACE that passes the splash screen
// and the disclaimer, so that the keys proper begin at the main menu.

#include <cstddef>
#include <cstdint>

#include "frontends/headless/key_script.h"

namespace quadrix::fuzz {

KeyCodes KeysFromFuzzInput(const std::uint8_t* data, std::size_t size);

}  // namespace quadrix::fuzz

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The cursor in the PC's light grey, where the terminal would draw it in
// its own text colour: on a light terminal (urxvt's and mlterm's default)
// that is black, invisible on the PC's black cells.
//
// xterm and kitty keep theirs: xterm draws its cursor in the cell's text
// colour where its cursor colour would match the background, and kitty's
// is a colour of its own (light grey unless the user chose another), so
// both show the cursor on any PC cell already, and a user's choice there
// stays. The Linux console has no OSC 12 (it would print the text), and
// GNU screen does not pass it on.

#include <string_view>

#include "frontends/terminal/graphics_detection.h"

namespace quadrix {

// OSC 12 with the PC's light grey, and OSC 112, the terminal's own again.
inline constexpr std::string_view kSetCursorColour = "\x1b]12;#aaaaaa\x07";
inline constexpr std::string_view kResetCursorColour = "\x1b]112\x07";

// term is TERM (null when unset).
bool SetsCursorColour(TerminalProgram program, Multiplexer multiplexer, const char* term);

}  // namespace quadrix

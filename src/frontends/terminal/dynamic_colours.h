// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Colours of the terminal itself, lent for the run and given back at its
// end: the cursor's (OSC 12 / 112) and the background's (OSC 11 / 111).
//
// The cursor is the PC's light grey where the terminal would draw it in its
// own text colour: on a light terminal (urxvt's and mlterm's default) that
// is black, invisible on the PC's black cells. xterm and kitty keep theirs:
// xterm draws its cursor in the cell's text colour where its cursor colour
// would match the background, and kitty's is a colour of its own (light
// grey unless the user chose another), so both show the cursor on any PC
// cell already, and a user's choice there stays. The Linux console has no
// OSC 12 (it would print the text), and GNU screen does not pass it on.
//
// A terminal that tells a light background gets the PC's black as its
// background: the cells are all drawn in the PC's colours anyway, but the
// strip of pixels between the last cell and the window's edge (and its
// inner border) shows the terminal's background, a white frame around the
// PC's black screen. Not without colours (NO_COLOR), where the text is in
// the terminal's own colour.

#include <string>
#include <string_view>

#include "frontends/terminal/graphics_detection.h"

namespace quadrix {

// What was lent is given back as the terminal named it when asked (OSC 11,
// 12 and 10 with "?"; a cursor without a colour of its own as the text's):
// urxvt and mlterm know no OSC 111 and 112 (mlterm even takes the colour
// after 112 wrongly), and only where the terminal named nothing is OSC 112
// sent. urxvt names nothing: its cursor stays light grey after the run.
//
// OSC 12 with the PC's light grey; OSC 112, the terminal's own again.
inline constexpr std::string_view kSetCursorColour = "\x1b]12;#aaaaaa\x07";
inline constexpr std::string_view kResetCursorColour = "\x1b]112\x07";
// OSC 11 with the PC's black.
inline constexpr std::string_view kSetBackground = "\x1b]11;#000000\x07";

// OSC 12 with the colour the terminal named (empty: OSC 112).
std::string CursorColourBack(const std::string& named);
// OSC 11 with the colour the terminal named.
std::string BackgroundBack(const std::string& named);

// term is TERM (null when unset).
bool SetsCursorColour(TerminalProgram program, Multiplexer multiplexer, const char* term);

}  // namespace quadrix

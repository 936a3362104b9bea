// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The PC's text screen as terminal cells: code page 437 glyphs as Unicode,
// the PC's colours in the terminal's depth, and blinking done by the
// front-end on the VGA's cadence (terminals' own SGR blink is unreliable).

#include <cstdint>

#include "frontends/terminal/cell_grid.h"
#include "platform/text_console.h"
#include "render/blink_cadence.h"  // the terminal blinks on the VGA's cadence

namespace quadrix {

bool AnyCellBlinks(const TextConsole& text);


// Fills grid (resized to 80 × 25) with the console's cells. A blinking cell
// in its hidden phase is a blank in its background colour. Without colours,
// a cell on a coloured background is shown in reverse video and a cell whose
// text has the background's colour stays blank.
void DrawTextScreen(const TextConsole& text, ColourDepth depth, bool blinkVisible, CellGrid& grid);

// A screen of the terminal's size that asks for at least 80 × 24 cells; in
// ASCII, spelt as AsciiText spells it.
CellGrid SizeNotice(int columns, int rows, bool ascii = false);

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The English reading aid in the terminal (--reading-aid=en): each row's
// German texts in English, in the columns right of the 80 × 25 text screen,
// when the terminal is wide enough for both. Graphics screens fill the
// terminal and show no aid.

#include "frontends/terminal/cell_grid.h"
#include "frontends/terminal/terminal_device.h"
#include "frontends/terminal/text_placement.h"
#include "platform/text_console.h"

namespace quadrix {

inline constexpr int kReadingAidMinColumns = 160;

bool ReadingAidFits(const TerminalSize& size);

// Writes the English rows beside the rows the placement shows, one blank
// column after the screen; a row longer than the room is cut.
void DrawReadingAid(const TextConsole& text, const TextPlacement& placement, const TerminalSize& size, CellGrid& out);

}  // namespace quadrix

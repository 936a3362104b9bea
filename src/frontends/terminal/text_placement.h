// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the PC's 80 × 25 text screen stands in the terminal: centred in a
// larger one; in a terminal of 24 rows, 24 of its rows, the ones that hold
// the cursor (the row being written or read), with a small arrow in the
// last column of the edge row beyond which a row is hidden.

#include <optional>

#include "frontends/terminal/cell_grid.h"
#include "frontends/terminal/screen_writer.h"
#include "frontends/terminal/terminal_device.h"
#include "platform/text_console.h"

namespace quadrix {

struct TextPlacement {
  int column = 0;    // the terminal column of the PC's column 1, from 0
  int row = 0;       // the terminal row of the first PC row shown, from 0
  int firstRow = 1;  // the first PC row shown
  int rows = TextConsole::kRows;  // how many are shown
  bool operator==(const TextPlacement&) const = default;
};

// For a terminal of at least 80 × 24 cells.
TextPlacement PlaceTextScreen(const TerminalSize& size, int cursorRow);

// The terminal's cells: the text screen's (80 × 25, from DrawTextScreen)
// placed, the marker where a row is hidden, default cells around.
void ComposeTextScreen(const CellGrid& text, const TextPlacement& placement, const TerminalSize& size,
                       const TermCell& marker, CellGrid& out);
// The marker's glyph over a hidden first row or a hidden last row.
inline constexpr char32_t kRowsAboveMarker = U'▲';
inline constexpr char32_t kRowsBelowMarker = U'▼';

// Where the cursor at a PC cell stands in the terminal, if it is shown.
std::optional<CursorCell> PlaceCursor(const TextPosition& cursor, const TextPlacement& placement);

}  // namespace quadrix

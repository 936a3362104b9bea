// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/terminal/text_placement.h"

#include <algorithm>

namespace quadrix {

// Fits the console's 25 rows into a terminal of another size in steps that share one
// TextPlacement: it is chosen from the size and the cursor's row, then ComposeTextScreen copies
// cells by it and PlaceCursor moves the cursor by it. Both need the same placement, or the cursor
// stands away from its text.
TextPlacement PlaceTextScreen(const TerminalSize& size, int cursorRow) {
  TextPlacement placement;
  placement.column = std::max(0, (size.columns - TextConsole::kColumns) / 2);
  if (size.rows >= TextConsole::kRows) {
    placement.row = (size.rows - TextConsole::kRows) / 2;
    return placement;
  }
  // Too few rows: row stays 0. With 24 rows, a cursor in row 25 gives 25 - 24 + 1 = 2, so rows
  // 2-25 show; row 10 gives -13, clamped to 1.
  placement.rows = std::max(1, size.rows);
  // Rows 1-24 unless the cursor stands further down.
  placement.firstRow = std::clamp(cursorRow - placement.rows + 1, 1, TextConsole::kRows - placement.rows + 1);
  return placement;
}

void ComposeTextScreen(const CellGrid& text, const TextPlacement& placement, const TerminalSize& size,
                       const TermCell& marker, CellGrid& out) {
  out.Resize(size.columns, size.rows);
  for (int i = 0; i < placement.rows; ++i) {
    const int row = placement.row + i;
    if (row >= size.rows) break;
    for (int column = 0; column < text.Columns() && placement.column + column < size.columns; ++column) {
      out.At(placement.column + column, row) = text.At(column, placement.firstRow - 1 + i);
    }
  }
  // The text's last column, or the terminal's where that is narrower; with no columns it is -1.
  const int markerColumn = std::min(size.columns, placement.column + TextConsole::kColumns) - 1;
  if (markerColumn < 0) return;
  if (placement.firstRow > 1) {
    out.At(markerColumn, placement.row) = marker;
    out.At(markerColumn, placement.row).glyph = kRowsAboveMarker;
  }
  if (placement.firstRow + placement.rows - 1 < TextConsole::kRows) {
    const int last = std::min(size.rows, placement.row + placement.rows) - 1;
    out.At(markerColumn, last) = marker;
    out.At(markerColumn, last).glyph = kRowsBelowMarker;
  }
}

// PC positions count from 1, terminal cells from 0: with firstRow 2 and row 0, PC row 25 lands in
// terminal row 23.
std::optional<CursorCell> PlaceCursor(const TextPosition& cursor, const TextPlacement& placement) {
  if (cursor.column < 1 || cursor.column > TextConsole::kColumns) return std::nullopt;
  if (cursor.row < placement.firstRow || cursor.row >= placement.firstRow + placement.rows) return std::nullopt;
  return CursorCell{placement.column + cursor.column - 1, placement.row + cursor.row - placement.firstRow};
}

}  // namespace quadrix

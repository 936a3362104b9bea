// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a terminal shows, cell by cell: a glyph and its colours.

#include <string>
#include <vector>

#include "frontends/terminal/terminal_colour.h"

namespace quadrix {

struct TermCell {
  char32_t glyph = U' ';
  TermColour foreground;
  TermColour background;
  bool reverse = false;  // reverse video, for a coloured background without colours

  bool operator==(const TermCell&) const = default;
  std::string ToString() const;  // "'A' default on #0000aa"
};

// Cells in rows, counted from 0 at the top left.
class CellGrid {
 public:
  CellGrid() = default;
  CellGrid(int columns, int rows) { Resize(columns, rows); }

  void Resize(int columns, int rows) {
    columns_ = columns;
    rows_ = rows;
    cells_.assign(static_cast<std::size_t>(columns) * rows, TermCell{});
  }
  void Fill(const TermCell& cell) { cells_.assign(cells_.size(), cell); }

  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  TermCell& At(int column, int row) { return cells_[static_cast<std::size_t>(row) * columns_ + column]; }
  const TermCell& At(int column, int row) const { return cells_[static_cast<std::size_t>(row) * columns_ + column]; }
  bool operator==(const CellGrid&) const = default;

 private:
  int columns_ = 0;
  int rows_ = 0;
  std::vector<TermCell> cells_;
};

}  // namespace quadrix

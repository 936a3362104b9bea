// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Turns what the terminal should show into the bytes that make it so.
//
// The writer keeps a copy of what the terminal shows (the front buffer); a
// frame compares the wanted cells (the back buffer) with it and writes only
// the cells that differ, moving the cursor only where the next changed cell
// is not the next one anyway, and sending colours only when they change. The
// caller hands the whole frame to the terminal in one write.

#include <optional>
#include <string>

#include "frontends/terminal/cell_grid.h"

namespace quadrix {

struct CursorCell {
  int column = 0;  // from 0
  int row = 0;
  bool operator==(const CursorCell&) const = default;
};

class ScreenWriter {
 public:
  // Appends the frame to out: the changed cells of wanted, then the cursor
  // at the given cell, or hidden. The wanted grid is drawn from the top left
  // of the terminal.
  void Render(const CellGrid& wanted, std::optional<CursorCell> cursor, std::string& out);

  // The terminal's screen is unknown (a resize, a return from suspension, a
  // picture drawn around the writer): the next frame clears and redraws all.
  void Invalidate();

  // Every glyph as its closest ASCII character (a locale that is not UTF-8).
  void SetAscii(bool ascii) { ascii_ = ascii; }

 private:
  void MoveTo(int column, int row, std::string& out);
  void SetAttributes(const TermCell& cell, std::string& out);

  CellGrid front_;
  bool valid_ = false;
  bool ascii_ = false;
  // Where the terminal's cursor stands, and its colours; unknown after a
  // glyph that a terminal might draw two cells wide.
  int cursorColumn_ = -1, cursorRow_ = -1;
  std::optional<TermCell> attributes_;
  std::optional<CursorCell> shownCursor_;
};

// Appends the UTF-8 of a glyph.
void AppendGlyph(std::string& out, char32_t glyph);

}  // namespace quadrix

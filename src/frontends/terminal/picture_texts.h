// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts of the graphics screen as terminal characters: in symbols mode a
// text is written in real characters at the cell nearest its place, one
// character a cell, and its pixels are left out of the dots so that they do
// not blur the cells around it.

#include <string>
#include <vector>

#include "platform/graphics_screen.h"

namespace quadrix {

struct CellArea;

struct PlacedText {
  int column = 0, row = 0;  // of the terminal, from 0
  std::u32string glyphs;
  int colour = 0;  // PC colour number
  bool operator==(const PlacedText&) const = default;
};

// Where each text stands in the picture's area of cells: the row that holds
// the text's lower edge (so that a label written under a line, as the axis
// numbers are, stays under it when a cell row holds both), the column
// nearest its left edge; moved left where it would run past the terminal's
// right edge (columns wide).
std::vector<PlacedText> PlaceTexts(const std::vector<GraphicsText>& texts, const CellArea& area, int columns);

// The pixels of each text (those of its colour inside its box) turned black.
void EraseTexts(const std::vector<GraphicsText>& texts,
                std::array<std::uint8_t, GraphicsScreen::kWidth * GraphicsScreen::kHeight>& pixels);

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/terminal/picture_texts.h"

#include <algorithm>

#include "frontends/terminal/picture_placement.h"
#include "platform/cp437.h"

namespace quadrix {

// Scales each text's pixel position to terminal cells with integer arithmetic, and separately
// blanks the texts' pixels in the caller's buffer. The two functions share no state, so either may
// run first. Placed texts keep the input's order, one for each text.
std::vector<PlacedText> PlaceTexts(const std::vector<GraphicsText>& texts, const CellArea& area, int columns) {
  constexpr int kWidth = GraphicsScreen::kWidth;
  constexpr int kHeight = GraphicsScreen::kHeight;
  std::vector<PlacedText> placed;
  for (const GraphicsText& text : texts) {
    PlacedText cells;
    std::size_t pos = 0;
    while (pos < text.utf8.size()) cells.glyphs += NextUtf8(text.utf8, pos);
    const int length = static_cast<int>(cells.glyphs.size());
    // Stopping at 479 keeps the row inside the area: with 24 rows, 479 * 24 / 480 gives 23.
    const int lowerEdge = std::clamp(text.y + text.height, 0, kHeight - 1);
    cells.row = area.row + lowerEdge * area.rows / kHeight;
    const int left = std::clamp(text.x, 0, kWidth - 1);
    // Rounds to the nearest column, halves upwards: x 100 over 80 columns is 12.5 and gives 13.
    cells.column = area.column + (2 * left * area.columns + kWidth) / (2 * kWidth);
    cells.column = std::max(0, std::min(cells.column, columns - length));
    // True only for a text longer than the terminal is wide, which already starts at column 0.
    if (cells.column + length > columns) cells.glyphs.resize(static_cast<std::size_t>(columns - cells.column));
    cells.colour = text.colour;
    placed.push_back(std::move(cells));
  }
  return placed;
}

void EraseTexts(const std::vector<GraphicsText>& texts,
                std::array<std::uint8_t, GraphicsScreen::kWidth * GraphicsScreen::kHeight>& pixels) {
  for (const GraphicsText& text : texts) {
    // A box wholly off the screen leaves an empty range.
    const int top = std::max(text.y, 0), bottom = std::min(text.y + text.height, GraphicsScreen::kHeight);
    const int left = std::max(text.x, 0), right = std::min(text.x + text.width, GraphicsScreen::kWidth);
    for (int y = top; y < bottom; ++y) {
      std::uint8_t* row = &pixels[static_cast<std::size_t>(y) * GraphicsScreen::kWidth];
      for (int x = left; x < right; ++x) {
        if (row[x] == text.colour) row[x] = 0;
      }
    }
  }
}

}  // namespace quadrix

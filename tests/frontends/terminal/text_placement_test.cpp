// SPDX-License-Identifier: GPL-3.0-or-later
// Where the text screen stands in terminals of different sizes.

#include "frontends/terminal/text_placement.h"

#include <gtest/gtest.h>

namespace quadrix {
namespace {

// Checks where the 80 × 25 text screen lands in a terminal, and that cells and cursor follow that
// placement. The first test holds PlaceTextScreen against a table of sizes and cursor rows; the
// second hands its result to ComposeTextScreen and PlaceCursor. Offsets and grid cells count from
// 0, firstRow and cursor positions from 1.
TEST(TextPlacementTest, CentredOrFollowingTheCursorRow) {
  struct Case {
    TerminalSize size;
    int cursorRow;
    TextPlacement placement;
  };
  const Case cases[] = {
      {{80, 25}, 25, {0, 0, 1, 25}},
      {{101, 30}, 25, {10, 2, 1, 25}},  // centred, the odd cell to the right and below
      {{80, 24}, 24, {0, 0, 1, 24}},
      {{80, 24}, 25, {0, 0, 2, 24}},
      {{120, 24}, 1, {20, 0, 1, 24}},
  };
  for (const Case& c : cases) {
    const TextPlacement placement = PlaceTextScreen(c.size, c.cursorRow);
    EXPECT_EQ(placement, c.placement) << c.size.columns << "x" << c.size.rows << " cursor row " << c.cursorRow << ": "
                                      << placement.column << "," << placement.row << " from " << placement.firstRow;
  }
}

TEST(TextPlacementTest, CellsCursorAndMarkerLandWherePlaced) {
  CellGrid text(80, 25);
  for (int row = 0; row < 25; ++row) text.At(0, row).glyph = static_cast<char32_t>(U'A' + row);
  TermCell marker;
  marker.reverse = true;
  CellGrid out;
  // The cursor on row 25 of a 24-row terminal gives firstRow 2, so text row r lands in grid row r
  // - 2: 'B' at 0 and 'Y', row 25, at 23.
  const TextPlacement lower = PlaceTextScreen({80, 24}, 25);
  ComposeTextScreen(text, lower, {80, 24}, marker, out);
  EXPECT_EQ(out.At(0, 0).glyph, U'B');  // row 1 is out of view
  EXPECT_EQ(out.At(0, 23).glyph, U'Y');
  EXPECT_EQ(out.At(79, 0).glyph, kRowsAboveMarker);
  EXPECT_TRUE(out.At(79, 0).reverse);
  EXPECT_EQ(PlaceCursor({35, 25}, lower), (CursorCell{34, 23}));
  EXPECT_EQ(PlaceCursor({35, 1}, lower), std::nullopt);

  const TextPlacement centred = PlaceTextScreen({100, 27}, 1);
  // The grid is reused at another size. (100 - 80) / 2 = 10 and (27 - 25) / 2 = 1 give the
  // margins, which must hold default cells.
  ComposeTextScreen(text, centred, {100, 27}, marker, out);
  EXPECT_EQ(out.At(10, 1).glyph, U'A');
  EXPECT_EQ(out.At(10, 25).glyph, U'Y');
  EXPECT_EQ(out.At(0, 0), TermCell{});
  EXPECT_EQ(PlaceCursor({1, 1}, centred), (CursorCell{10, 1}));
}

}  // namespace
}  // namespace quadrix

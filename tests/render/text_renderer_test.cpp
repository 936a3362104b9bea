// SPDX-License-Identifier: GPL-3.0-or-later
// The text-mode renderer: cells to 9×16 pixel blocks in the VGA font, blink
// and cursor phases.

#include <gtest/gtest.h>

#include <set>

#include "platform/text_console.h"
#include "render/text_renderer.h"
#include "render/vga_font.h"

namespace quadrix {
namespace {

// Draws scripted console content with RenderText and compares the colour indexes of the resulting
// image with what the font table and the cell's attributes call for. The expected pixels come from
// kVgaGlyphs9x16 through GlyphBit, so the tests check placement, colours, blink and cursor phases,
// not the shapes of the letters. ExpectCellShows and CellColours look at one cell each; the tests
// add checks that the rest of the image stays as it was.
bool GlyphBit(std::uint8_t code, int column, int row) {
  // The leftmost column is the highest of the kVgaGlyphWidth bits, so the shift shrinks to 0 at
  // the last column.
  return ((kVgaGlyphs9x16[code][row] >> (kVgaGlyphWidth - 1 - column)) & 1) != 0;
}

// The colours found in one cell's 9×16 block.
std::set<int> CellColours(const IndexedImage& image, int column, int row) {
  std::set<int> colours;
  for (int y = 0; y < kTextCellHeight; ++y)
    for (int x = 0; x < kTextCellWidth; ++x)
      colours.insert(image.At((column - 1) * kTextCellWidth + x, (row - 1) * kTextCellHeight + y));
  return colours;
}

// Expects the cell's block to show the glyph of `code` in fg on bg.
void ExpectCellShows(const IndexedImage& image, int column, int row, std::uint8_t code, int fg, int bg) {
  for (int y = 0; y < kTextCellHeight; ++y) {
    for (int x = 0; x < kTextCellWidth; ++x) {
      // Console cells count from 1 and pixels from 0: cell 40,13 starts at pixel 39 * 9 = 351, 12
      // * 16 = 192.
      const int pixel = image.At((column - 1) * kTextCellWidth + x, (row - 1) * kTextCellHeight + y);
      // The assertion leaves only this helper, at the first wrong pixel; the calling test goes on.
      ASSERT_EQ(pixel, GlyphBit(code, x, y) ? fg : bg) << "cell " << column << "," << row << " pixel " << x << "," << y;
    }
  }
}

TEST(TextRendererTest, CellShowsItsGlyphInItsColoursAtItsPlace) {
  struct Case {
    int column, row;
  };
  for (const Case& place : {Case{1, 1}, Case{40, 13}, Case{80, 24}, Case{79, 25}}) {
    TextConsole console;
    console.GotoXY(place.column, place.row);
    console.TextColor(14);
    console.TextBackground(1);
    console.Write("A");
    const IndexedImage image = RenderText(console, {});
    ASSERT_EQ(image.width, 720);
    ASSERT_EQ(image.height, 400);
    EXPECT_EQ(CellColours(image, place.column, place.row), (std::set<int>{1, 14}));
    ExpectCellShows(image, place.column, place.row, 'A', 14, 1);
    // Everything else is the blank light-grey-on-black screen: black.
    int others = 0;
    // Colour indexes are never negative, so the sum is 0 only if each pixel outside the cell is 0.
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x)
        if (x / kTextCellWidth != place.column - 1 || y / kTextCellHeight != place.row - 1) others += image.At(x, y);
    EXPECT_EQ(others, 0) << "cell " << place.column << "," << place.row;
  }
}

TEST(TextRendererTest, EveryCodeAndAttributeRendersAsItsGlyph) {
  // 256 codes over the first rows, each with another foreground/background.
  TextConsole console;
  // Code 200 gets foreground 8 on background 4 and lands in column 41 of row 3. Where both colours
  // agree, as for code 17 (1 on 1), the cell is one solid block and its glyph goes unchecked.
  for (int code = 0; code < 256; ++code) {
    console.TextColor(code % 16);
    console.TextBackground((code / 16) % 8);
    // Codes such as 10 and 13 must fill a cell like the others here, or the later ones would no
    // longer stand where the second loop looks for them.
    console.WriteCode(static_cast<std::uint8_t>(code));
  }
  const IndexedImage image = RenderText(console, {});
  for (int code = 0; code < 256; ++code) {
    ExpectCellShows(image, code % 80 + 1, code / 80 + 1, static_cast<std::uint8_t>(code), code % 16, (code / 16) % 8);
  }
}

TEST(TextRendererTest, BlinkingCellShowsOnlyItsBackgroundInTheHiddenPhase) {
  TextConsole console;
  console.TextBackground(1);
  // Adding 128 asks for blinking; the colour itself stays 14, as the visible phase shows.
  console.TextColor(14 + 128);
  console.Write("A");
  console.TextColor(15);
  console.Write("B");  // not blinking: unaffected by the phase

  const IndexedImage visible = RenderText(console, {.blinkVisible = true});
  ExpectCellShows(visible, 1, 1, 'A', 14, 1);
  ExpectCellShows(visible, 2, 1, 'B', 15, 1);

  const IndexedImage hidden = RenderText(console, {.blinkVisible = false});
  EXPECT_EQ(CellColours(hidden, 1, 1), (std::set<int>{1}));
  ExpectCellShows(hidden, 2, 1, 'B', 15, 1);
}

TEST(TextRendererTest, CursorUnderlinesScanlines14And15InTheCellsForeground) {
  TextConsole console;
  console.GotoXY(10, 5);
  console.TextColor(12);
  console.TextBackground(2);
  console.Write("xy");
  console.GotoXY(11, 5);  // the cursor over 'y', light red on green

  const IndexedImage without = RenderText(console, {.cursorVisible = false});
  ExpectCellShows(without, 11, 5, 'y', 12, 2);

  const IndexedImage with = RenderText(console, {.cursorVisible = true});
  const int left = 10 * kTextCellWidth;
  const int top = 4 * kTextCellHeight;
  for (int y = 0; y < kTextCellHeight; ++y) {
    for (int x = 0; x < kTextCellWidth; ++x) {
      const int expected = y >= 14 ? 12 : without.At(left + x, top + y);
      EXPECT_EQ(with.At(left + x, top + y), expected) << "pixel " << x << "," << y;
    }
  }
  // Only the cursor's cell changed.
  int changed = 0;
  // Each differing pixel adds 1. The count may stay below two full scanlines, since pixels of the
  // glyph already in the foreground colour don't change.
  for (std::size_t i = 0; i < with.pixels.size(); ++i) changed += with.pixels[i] != without.pixels[i];
  EXPECT_GT(changed, 0);
  EXPECT_LE(changed, 2 * kTextCellWidth);
}

TEST(TextRendererTest, RenderingIntoAnImageReplacesItsContent) {
  TextConsole console;
  console.TextColor(15);
  console.Write("Q");
  // Starts at the wrong size, so the renderer has to resize the image as well as fill it.
  IndexedImage image(3, 3);
  RenderText(console, {}, image);
  EXPECT_EQ(image, RenderText(console, {}));
  // After the mode is set anew the screen is blank, so a pixel left over from the Q would show up
  // in the comparison.
  console.SetTextMode();
  RenderText(console, {}, image);
  EXPECT_EQ(image, IndexedImage(720, 400));
}

}  // namespace
}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
// The graphics screen scaled for the terminal and drawn through chafa.

#include "frontends/terminal/graphics_view.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <optional>

#include "sixel_decoder.h"

namespace quadrix {
namespace {

constexpr int kWidth = GraphicsScreen::kWidth;
constexpr int kHeight = GraphicsScreen::kHeight;

std::unique_ptr<GraphicsPixels> BlackPicture() { return std::make_unique<GraphicsPixels>(); }

void HorizontalLine(GraphicsPixels& pixels, int y, int colour) {
  for (int x = 0; x < kWidth; ++x) pixels[static_cast<std::size_t>(y) * kWidth + x] = static_cast<std::uint8_t>(colour);
}

Rgb PixelAt(const std::vector<std::uint8_t>& rgb, int width, int x, int y) {
  const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
  return {rgb[at], rgb[at + 1], rgb[at + 2]};
}

TEST(GraphicsViewTest, PictureFitsAtFourToThree) {
  struct Case {
    TerminalSize size;
    GraphicsMode mode;
    CellArea area;
  };
  const Case cases[] = {
      // cells of unknown size are taken as 10 × 20: 80 × 25 cells are 800 × 500 pixels
      {{80, 25, 0, 0}, GraphicsMode::kSymbols, {6, 0, 67, 25}},
      // a picture leaves the last row free, so that no terminal scrolls
      {{80, 25, 0, 0}, GraphicsMode::kSixel, {8, 0, 64, 24}},
      // a narrow, high terminal: the width decides
      {{40, 50, 0, 0}, GraphicsMode::kSymbols, {0, 17, 40, 15}},
      // cells of 8 × 16 pixels as the terminal tells them
      {{100, 30, 800, 480}, GraphicsMode::kKitty, {11, 0, 77, 29}},
  };
  for (const Case& c : cases) {
    const CellArea area = FitPicture(c.size, c.mode);
    EXPECT_EQ(area, c.area) << c.size.columns << "x" << c.size.rows << ": " << area.column << "," << area.row << " "
                            << area.columns << "x" << area.rows;
  }
}

TEST(GraphicsViewTest, ScalingKeepsThinLinesWholeAndInTheirColour) {
  auto pixels = BlackPicture();
  HorizontalLine(*pixels, 101, 14);  // one yellow row among black ones
  (*pixels)[200 * kWidth + 333] = 15;  // one white pixel
  const int width = 536, height = 200;  // as for a 67 × 25 cell canvas
  const std::vector<std::uint8_t> rgb = ScalePicture(*pixels, width, height);
  ASSERT_EQ(rgb.size(), static_cast<std::size_t>(width * height * 3));
  const int row = 101 * height / kHeight;
  for (int x = 0; x < width; ++x) ASSERT_EQ(PixelAt(rgb, width, x, row), (Rgb{0xFF, 0xFF, 0x55})) << x;
  EXPECT_EQ(PixelAt(rgb, width, 0, row - 1), (Rgb{0, 0, 0}));
  int white = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) white += PixelAt(rgb, width, x, y) == Rgb{0xFF, 0xFF, 0xFF};
  }
  EXPECT_EQ(white, 1);
  // Enlarging repeats pixels.
  const std::vector<std::uint8_t> large = ScalePicture(*pixels, 1280, 960);
  EXPECT_EQ(PixelAt(large, 1280, 5, 202), (Rgb{0xFF, 0xFF, 0x55}));
  EXPECT_EQ(PixelAt(large, 1280, 5, 203), (Rgb{0xFF, 0xFF, 0x55}));
  EXPECT_EQ(PixelAt(large, 1280, 5, 204), (Rgb{0, 0, 0}));
}

TEST(GraphicsViewTest, SymbolsDrawALineInItsColour) {
  auto pixels = BlackPicture();
  HorizontalLine(*pixels, 240, 14);
  const TerminalSize size{80, 25, 0, 0};
  for (const ColourDepth depth : {ColourDepth::kTrueColour, ColourDepth::kIndexed256, ColourDepth::kAnsi16}) {
    GraphicsView view(GraphicsMode::kSymbols, depth);
    CellGrid grid;
    view.DrawSymbols(*pixels, {}, size, grid);
    ASSERT_EQ(grid.Columns(), 80);
    ASSERT_EQ(grid.Rows(), 25);
    const TermColour yellow = PcColour(14, depth);
    const TermColour black = PcColour(0, depth);
    // The row that holds y = 240 shows the line from the picture's left edge to its right one.
    int lineRow = -1;
    for (int row = 0; row < 25 && lineRow < 0; ++row) {
      if (grid.At(40, row).foreground == yellow && grid.At(40, row).glyph != U' ') lineRow = row;
    }
    ASSERT_GE(lineRow, 0) << "depth " << static_cast<int>(depth);
    const CellArea area = FitPicture(size, GraphicsMode::kSymbols);
    for (int column = area.column; column < area.column + area.columns; ++column) {
      const TermCell& cell = grid.At(column, lineRow);
      EXPECT_TRUE(cell.foreground == yellow || cell.background == yellow) << column << ": " << cell.ToString();
    }
    // Outside the picture and away from the line: black.
    EXPECT_EQ(grid.At(2, 3).background, black);
    EXPECT_EQ(grid.At(40, 3).glyph == U' ' ? grid.At(40, 3).background : grid.At(40, 3).foreground, black);
  }
}

TEST(GraphicsViewTest, SixelAndKittyPicturesArePlacedAtTheirArea) {
  auto pixels = BlackPicture();
  HorizontalLine(*pixels, 240, 14);
  const TerminalSize size{80, 25, 640, 400};
  {
    GraphicsView view(GraphicsMode::kSixel, ColourDepth::kTrueColour);
    std::string out;
    EXPECT_TRUE(view.AppendPicture(*pixels, size, false, out));
    EXPECT_EQ(out.rfind("\x1b[1;9H\x1bP", 0), 0u) << out.substr(0, 20);  // CUP, then the sixel's DCS
    EXPECT_NE(out.find('q'), std::string::npos);
    EXPECT_EQ(out.substr(out.size() - 2), "\x1b\\");
    EXPECT_EQ(view.ClearSequence(), "");
  }
  {
    GraphicsView view(GraphicsMode::kKitty, ColourDepth::kTrueColour);
    std::string out;
    EXPECT_TRUE(view.AppendPicture(*pixels, size, false, out));
    const std::string clear = view.ClearSequence();
    EXPECT_EQ(clear, "\x1b_Ga=d,d=A\x1b\\");
    // A PNG over the 64 × 24 cells, then nothing for the same picture again.
    EXPECT_EQ(out.rfind(clear + "\x1b[1;9H\x1b_Ga=T,f=100,q=2,C=1,c=64,r=24,", 0), 0u) << out.substr(0, 60);
    EXPECT_LT(out.size(), 8000u);
    std::string again;
    EXPECT_FALSE(view.AppendPicture(*pixels, size, true, again));
    EXPECT_EQ(again, "");
    (*pixels)[5] = 15;
    EXPECT_TRUE(view.AppendPicture(*pixels, size, true, again));
  }
}


TEST(GraphicsViewTest, SixelPictureIsEnlargedByWholeFactorsAndFitsTheScreen) {
  struct Case {
    const char* what;
    TerminalSize size;
    PicturePlacement expected;
    SixelLimit limit = {4000, 4000};
  };
  const Case cases[] = {
      {"cells of unknown size taken as small ones: it fits 80 × 24 cells of 6 × 12",
       {80, 25, 0, 0}, {{8, 0, 64, 24}, 384, 288}},
      {"cells of 10 × 20: the PC's screen as it is", {80, 25, 800, 500}, {{8, 0, 64, 24}, 640, 480}},
      {"80 × 25 cells of 9 × 18 pixels: a factor of 0.9, reduced to fit", {80, 25, 720, 450}, {{8, 0, 64, 24}, 576, 432}},
      {"120 × 40 cells of 10 × 20: still once, not 1.55 times, centred", {120, 40, 1200, 800}, {{28, 7, 64, 24}, 640, 480}},
      {"200 × 60 cells of 10 × 20: twice", {200, 60, 2000, 1200}, {{36, 5, 128, 48}, 1280, 960}},
      {"cells of 7 × 15: the picture ends inside a cell", {120, 40, 840, 600}, {{14, 3, 92, 32}, 640, 480}},
      // xterm's largest graphic: 1000 × 1000 unless it answers another
      {"1980 × 1216 pixels, no larger than 1000 × 1000", {180, 64, 1980, 1216}, {{60, 18, 59, 26}, 640, 480}, {}},
      {"1980 × 1216 pixels, up to 2000 × 2000", {180, 64, 1980, 1216}, {{31, 6, 117, 51}, 1280, 960}, {2000, 2000}},
      {"a limit below the PC's screen shrinks it", {180, 64, 1980, 1216}, {{67, 21, 46, 20}, 500, 375}, {500, 500}},
  };
  for (const Case& c : cases) {
    const PicturePlacement placement = PlacePicture(c.size, GraphicsMode::kSixel, c.limit);
    EXPECT_EQ(placement, c.expected) << c.what << ": " << placement.area.column << "," << placement.area.row << " "
                                     << placement.area.columns << "x" << placement.area.rows << " cells, "
                                     << placement.width << "x" << placement.height << " pixels";
  }
}

// Enlarged by a whole factor, each PC pixel is a square of the picture's
// pixels in its own colour, never blended, so that the 8×8 texts stay as
// sharp and even as on the PC.
TEST(GraphicsViewTest, LargeSixelRepeatsPixelsInTheirColours) {
  auto pixels = BlackPicture();
  for (int i = 0; i < kWidth * kHeight; i += 7) (*pixels)[i] = static_cast<std::uint8_t>(i % 16);
  const TerminalSize size{200, 60, 2000, 1200};
  GraphicsView view(GraphicsMode::kSixel, ColourDepth::kTrueColour, SymbolSet::kBraille, SixelLimit{2000, 2000});
  std::string out;
  ASSERT_TRUE(view.AppendPicture(*pixels, size, false, out));
  const std::optional<testing::SixelImage> image = testing::DecodeLastSixel(out);
  ASSERT_TRUE(image.has_value());
  ASSERT_EQ(image->width, 2 * kWidth);
  ASSERT_EQ(image->height, 2 * kHeight);
  int wrong = 0;
  for (int y = 0; y < image->height; ++y) {
    for (int x = 0; x < image->width; ++x) {
      const int source = (*pixels)[static_cast<std::size_t>(y / 2) * kWidth + x / 2];
      wrong += image->pixels[static_cast<std::size_t>(y) * image->width + x] != source;
    }
  }
  EXPECT_EQ(wrong, 0);
}

// A white line, and the same with a green dash above it from x = left to
// right and a gap in the line at x = 333.
struct LineWithChange {
  std::unique_ptr<GraphicsPixels> before, after;
};
LineWithChange DashAndGap(int left, int right) {
  LineWithChange pictures{BlackPicture(), nullptr};
  HorizontalLine(*pictures.before, 240, 15);
  pictures.after = std::make_unique<GraphicsPixels>(*pictures.before);
  for (int x = left; x < right; ++x) (*pictures.after)[static_cast<std::size_t>(205) * kWidth + x] = 10;
  (*pictures.after)[static_cast<std::size_t>(240) * kWidth + 333] = 0;
  return pictures;
}

// The pixels where the sixels in out, painted over each other in cells of
// 10 × 20 from column 9, differ from the picture.
int WrongPixels(const std::string& out, const GraphicsPixels& picture) {
  const testing::SixelCanvas canvas = testing::PaintSixels(out, 80, 25, 10, 20);
  int wrong = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) wrong += canvas.At(80 + x, y) != picture[static_cast<std::size_t>(y) * kWidth + x];
  }
  return wrong;
}

// A picture that changed a little goes out as the changed pixels only, from
// the top left of the cell that holds the first of them; painted over the
// first picture, it gives the second.
TEST(GraphicsViewTest, SixelUpdateSendsOnlyTheChangedPixels) {
  const TerminalSize size{80, 25, 800, 500};  // cells of 10 × 20, the picture at column 9
  const auto [before, after] = DashAndGap(300, 340);
  GraphicsView view(GraphicsMode::kSixel, ColourDepth::kTrueColour);
  std::string out;
  ASSERT_TRUE(view.AppendPicture(*before, size, true, out));
  const std::size_t first = out.size();
  ASSERT_TRUE(view.AppendPicture(*after, size, true, out));
  const std::string_view update = std::string_view(out).substr(first);
  EXPECT_EQ(update.rfind("\x1b[11;39H\x1bP", 0), 0u) << update.substr(0, 20);  // row 200, column 300 of the picture
  EXPECT_LT(update.size(), 200u);
  EXPECT_EQ(WrongPixels(out, *after), 0);
  std::string again;
  EXPECT_FALSE(view.AppendPicture(*after, size, true, again));
  EXPECT_EQ(again, "");
}

// For mlterm, which blanks the cells a sixel covers, an update is opaque
// and paints its rectangle of whole cells all over; one that would cover
// more than half the picture is the whole picture.
TEST(GraphicsViewTest, OpaqueSixelUpdatesPaintWholeCells) {
  const TerminalSize size{80, 25, 800, 500};  // cells of 10 × 20, the picture at column 9
  const auto [before, after] = DashAndGap(303, 337);
  GraphicsView view(GraphicsMode::kSixel, ColourDepth::kTrueColour, SymbolSet::kBraille, SixelLimit{}, true);
  std::string out;
  ASSERT_TRUE(view.AppendPicture(*before, size, true, out));
  EXPECT_EQ(out.rfind("\x1b[1;9H\x1bP0;0;0q", 0), 0u) << out.substr(0, 20);
  const std::size_t first = out.size();
  ASSERT_TRUE(view.AppendPicture(*after, size, true, out));
  const std::string_view update = std::string_view(out).substr(first);
  EXPECT_EQ(update.rfind("\x1b[11;39H\x1bP0;0;0q", 0), 0u) << update.substr(0, 30);
  const std::optional<testing::SixelImage> patch = testing::DecodeLastSixel(out);
  ASSERT_TRUE(patch.has_value());
  EXPECT_EQ(patch->width, 40);   // pixels 300-339: cells 30-33 of the picture
  EXPECT_EQ(patch->height, 60);  // rows 200-259: cell rows 10-12
  EXPECT_EQ(WrongPixels(out, *after), 0);

  auto most = std::make_unique<GraphicsPixels>(*after);
  for (int y = 0; y < kHeight; y += 2) (*most)[static_cast<std::size_t>(y) * kWidth + y] = 14;  // a diagonal
  std::string whole;
  ASSERT_TRUE(view.AppendPicture(*most, size, true, whole));
  EXPECT_EQ(whole.rfind("\x1b[1;9H\x1bP0;0;0q", 0), 0u) << whole.substr(0, 20);
  const std::optional<testing::SixelImage> image = testing::DecodeLastSixel(whole);
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->width, kWidth);
  EXPECT_EQ(image->height, kHeight);
}

// A line one pixel thin is a row of whole half blocks in block symbols, and
// nothing but the console font's blocks and shades is drawn; in ASCII only
// symbols that no one reads as a letter or a digit.
TEST(GraphicsViewTest, BlockAndAsciiSymbols) {
  auto pixels = BlackPicture();
  HorizontalLine(*pixels, 241, 14);
  for (int y = 0; y < kHeight; ++y) (*pixels)[static_cast<std::size_t>(y) * kWidth + 320] = 15;
  for (int y = 100; y < 300; ++y) (*pixels)[static_cast<std::size_t>(y) * kWidth + y + 100] = 12;  // a slope
  const TerminalSize size{80, 25, 0, 0};
  const CellArea area = FitPicture(size, GraphicsMode::kSymbols);
  {
    GraphicsView view(GraphicsMode::kSymbols, ColourDepth::kTrueColour, SymbolSet::kBlocks);
    CellGrid grid;
    view.DrawSymbols(*pixels, {}, size, grid);
    const std::u32string allowed = U" ▀▄█▌▐░▒▓";
    int lineRow = -1;
    for (int row = 0; row < 25; ++row) {
      for (int column = 0; column < 80; ++column) {
        EXPECT_NE(allowed.find(grid.At(column, row).glyph), std::u32string::npos) << column << "," << row;
      }
      if (grid.At(area.column + 2, row).glyph != U' ') lineRow = row;
    }
    ASSERT_GE(lineRow, 0);
    for (int column = area.column; column < area.column + area.columns / 4; ++column) {  // left of the others
      const char32_t glyph = grid.At(column, lineRow).glyph;
      EXPECT_TRUE(glyph == U'▀' || glyph == U'▄' || glyph == U'█') << column;
    }
  }
  {
    GraphicsView view(GraphicsMode::kSymbols, ColourDepth::kTrueColour, SymbolSet::kAscii);
    CellGrid grid;
    view.DrawSymbols(*pixels, {}, size, grid);
    int drawn = 0;
    for (int row = 0; row < 25; ++row) {
      for (int column = 0; column < 80; ++column) {
        const char32_t glyph = grid.At(column, row).glyph;
        ASSERT_LT(glyph, 0x7Fu);
        EXPECT_FALSE(std::isalnum(static_cast<int>(glyph))) << column << "," << row << ": " << static_cast<char>(glyph);
        drawn += glyph != U' ';
      }
    }
    EXPECT_GT(drawn, 100);
  }
}

}  // namespace
}  // namespace quadrix

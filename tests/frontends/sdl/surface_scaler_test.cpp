// SPDX-License-Identifier: GPL-3.0-or-later
// Software scaling into the window surface, changed parts only.

#include "render/surface_scaler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/text_console.h"
#include "render/text_renderer.h"

namespace quadrix {
namespace {

constexpr std::array<std::uint32_t, 16> kPalette = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

TEST(SurfaceScalerTest, FindsTheChangedColumnsOfEachBand) {
  IndexedImage before(20, 8);
  IndexedImage after = before;
  after.pixels[1 * 20 + 3] = 7;   // band 0 (rows 0-3)
  after.pixels[2 * 20 + 11] = 7;  // band 0
  after.pixels[7 * 20 + 19] = 7;  // band 1 (rows 4-7), the last column
  EXPECT_EQ(ChangedBands(before, after, 4), (std::vector<PixelRect>{{3, 0, 9, 4}, {19, 4, 1, 4}}));
  EXPECT_TRUE(ChangedBands(after, after, 4).empty());
  EXPECT_EQ(ChangedBands(IndexedImage(4, 4), after, 4), (std::vector<PixelRect>{{0, 0, 20, 8}}));  // a new size
}

TEST(SurfaceScalerTest, ScalesNearestNeighbourIntoThePictureArea) {
  // A 3×2 frame into a 6×6 picture at (1, 1) of an 8×8 window: columns
  // doubled, rows tripled.
  IndexedImage frame(3, 2);
  frame.pixels = {1, 2, 3, 4, 5, 6};
  std::vector<std::uint32_t> window(64, 99);
  const PixelRect picture{1, 1, 6, 6};
  ScaleRegion(frame, picture, {0, 0, 3, 2}, kPalette, window.data(), 8 * 4);
  const std::vector<std::uint32_t> expected = {
      99, 99, 99, 99, 99, 99, 99, 99,  //
      99, 1,  1,  2,  2,  3,  3,  99,  //
      99, 1,  1,  2,  2,  3,  3,  99,  //
      99, 1,  1,  2,  2,  3,  3,  99,  //
      99, 4,  4,  5,  5,  6,  6,  99,  //
      99, 4,  4,  5,  5,  6,  6,  99,  //
      99, 4,  4,  5,  5,  6,  6,  99,  //
      99, 99, 99, 99, 99, 99, 99, 99,  //
  };
  EXPECT_EQ(window, expected);
}

TEST(SurfaceScalerTest, RedrawsOnlyTheWindowPixelsOfARegionAndItsEdges) {
  // 720 columns into 1280: a region's window columns are exactly those whose
  // source column lies in it, so neighbouring regions neither overlap nor
  // leave gaps; a region is redrawn with one frame pixel more on each side,
  // whose edges blend into it.
  const PixelSize frame{720, 400};
  const PixelRect picture{0, 0, 1280, 960};
  const PixelRect left = WindowRegion(frame, picture, {0, 0, 360, 16});
  const PixelRect right = WindowRegion(frame, picture, {360, 0, 360, 16});
  EXPECT_EQ(left.x, 0);
  EXPECT_EQ(left.x + left.width, right.x);
  EXPECT_EQ(right.x + right.width, 1280);
  EXPECT_EQ(left.height, 39);  // 16 rows of 2.4 window rows each, rounded up at the band's start
  EXPECT_EQ(WindowRegion(frame, picture, {0, 16, 720, 16}).y, left.y + left.height);

  EXPECT_EQ(RegionToRedraw(frame, {360, 0, 360, 16}), (PixelRect{359, 0, 361, 17}));

  IndexedImage image(720, 400);
  image.pixels.assign(image.pixels.size(), 5);
  std::vector<std::uint32_t> window(1280 * 960, 0);
  ScaleRegion(image, picture, {360, 0, 360, 16}, kPalette, window.data(), 1280 * 4);
  const PixelRect redrawn = WindowRegion(frame, picture, RegionToRedraw(frame, {360, 0, 360, 16}));
  for (int y = 0; y < 960; ++y) {
    for (int x = 0; x < 1280; ++x) {
      const bool inside =
          x >= redrawn.x && x < redrawn.x + redrawn.width && y >= redrawn.y && y < redrawn.y + redrawn.height;
      ASSERT_EQ(window[static_cast<std::size_t>(y) * 1280 + x], inside ? 5u : 0u) << x << "," << y;
    }
  }
}

// Every glyph of the code page, white on black, in a 900×675 window: 720
// columns into 900 is 1.25 window pixels a column, which nearest-neighbour
// scaling can only give as strokes one or two pixels wide. Scaled sharply,
// each vertical stroke carries exactly 1.25 pixels of white per frame pixel
// of width, wherever it stands. Measured on window rows that lie inside one
// frame row (no vertical blend), over the stroke and a dark pixel each side.
TEST(SurfaceScalerTest, GlyphStrokesKeepOneWidthAtASizeThatIsNoWholeMultiple) {
  TextConsole console;
  console.TextColor(15);
  for (int code = 0; code < 256; ++code) console.WriteCode(static_cast<std::uint8_t>(code));
  const IndexedImage frame = RenderText(console, {});
  std::array<std::uint32_t, 16> white{};
  white.fill(0x00FFFFFF);
  white[0] = 0;
  const PixelRect picture{0, 0, 900, 675};
  std::vector<std::uint32_t> window(900 * 675, 0);
  ScaleRegion(frame, picture, {0, 0, frame.width, frame.height}, white, window.data(), 900 * 4);

  const auto lit = [&](int x, int y) { return x >= 0 && x < frame.width && frame.At(x, y) != 0; };
  const auto sourceOf = [](int windowPixel, int source, int target) {
    return (windowPixel + 0.5) * source / target;  // the frame coordinate of a window pixel's centre
  };
  int strokes = 0;
  for (int wy = 0; wy < 675; ++wy) {
    const double sy = sourceOf(wy, 400, 675);
    const double inRow = sy - std::floor(sy);
    if (inRow < 0.35 || inRow > 0.65) continue;  // near a row edge: blended vertically
    const int y = static_cast<int>(sy);
    for (int x = 0; x < frame.width; ++x) {
      if (!lit(x, y) || lit(x - 1, y)) continue;
      int end = x;
      while (lit(end, y)) ++end;
      if (lit(x - 2, y) || lit(end + 1, y)) continue;  // too close to the next stroke to tell them apart
      double white = 0;
      for (int wx = 0; wx < 900; ++wx) {
        const double sx = sourceOf(wx, 720, 900);
        if (sx >= x - 1 && sx < end + 1) white += (window[static_cast<std::size_t>(wy) * 900 + wx] & 0xFF) / 255.0;
      }
      EXPECT_NEAR(white, 1.25 * (end - x), 0.02) << "stroke at column " << x << ", row " << y;
      ++strokes;
    }
  }
  EXPECT_GT(strokes, 1000);
}

}  // namespace
}  // namespace quadrix

// Software scaling into the window surface, changed parts only.

#include "frontends/sdl/surface_scaler.h"

#include <gtest/gtest.h>

#include <vector>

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

TEST(SurfaceScalerTest, RedrawsOnlyTheWindowPixelsOfARegion) {
  // 720 columns into 1280: a region's window columns are exactly those whose
  // nearest source column lies in it, so neighbouring regions neither
  // overlap nor leave gaps.
  const PixelSize frame{720, 400};
  const PixelRect picture{0, 0, 1280, 960};
  const PixelRect left = WindowRegion(frame, picture, {0, 0, 360, 16});
  const PixelRect right = WindowRegion(frame, picture, {360, 0, 360, 16});
  EXPECT_EQ(left.x, 0);
  EXPECT_EQ(left.x + left.width, right.x);
  EXPECT_EQ(right.x + right.width, 1280);
  EXPECT_EQ(left.height, 39);  // 16 rows of 2.4 window rows each, rounded up at the band's start
  EXPECT_EQ(WindowRegion(frame, picture, {0, 16, 720, 16}).y, left.y + left.height);

  IndexedImage image(720, 400);
  image.pixels.assign(image.pixels.size(), 5);
  std::vector<std::uint32_t> window(1280 * 960, 0);
  ScaleRegion(image, picture, {360, 0, 360, 16}, kPalette, window.data(), 1280 * 4);
  for (int y = 0; y < 960; ++y) {
    for (int x = 0; x < 1280; ++x) {
      const bool inside = x >= right.x && x < right.x + right.width && y >= right.y && y < right.y + right.height;
      ASSERT_EQ(window[static_cast<std::size_t>(y) * 1280 + x], inside ? 5u : 0u) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace quadrix

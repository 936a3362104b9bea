// SPDX-License-Identifier: GPL-3.0-or-later
// Where the picture goes in the window.

#include "render/picture_geometry.h"

#include <gtest/gtest.h>

namespace quadrix {
namespace {

TEST(PictureGeometryTest, PictureIsTheLargestCentred4To3Area) {
  EXPECT_EQ(PictureRect(1280, 960), (PixelRect{0, 0, 1280, 960}));
  EXPECT_EQ(PictureRect(1920, 1080), (PixelRect{240, 0, 1440, 1080}));  // bars left and right
  EXPECT_EQ(PictureRect(800, 1000), (PixelRect{0, 200, 800, 600}));     // bars above and below
  EXPECT_EQ(PictureRect(2560, 1920), (PixelRect{0, 0, 2560, 1920}));    // HiDPI drawable
  EXPECT_EQ(PictureRect(0, 100), (PixelRect{}));
}

TEST(PictureGeometryTest, WindowStartsAtTwiceTheScreenOrWhatFits) {
  EXPECT_EQ(StartWindowSize(1920, 1032), (PixelSize{1280, 960}));
  EXPECT_EQ(StartWindowSize(1366, 720), (PixelSize{960, 720}));
  EXPECT_EQ(StartWindowSize(600, 400), (PixelSize{640, 480}));  // never below the screen itself
  EXPECT_EQ(StartWindowSize(0, 0), (PixelSize{1280, 960}));     // display unknown
}

TEST(PictureGeometryTest, ScalesByWholeFactorsBeforeSmoothing) {
  // 640×480 into 1280×960: exactly twice, nothing to smooth.
  EXPECT_TRUE(IntegerScaled({640, 480}, {1280, 960}));
  // 720×400 stretched to 1280×960: 1.78 and 2.4 become 2 and 3 first.
  EXPECT_FALSE(IntegerScaled({720, 400}, {1280, 960}));
  EXPECT_EQ(PrescaleFactors({720, 400}, {1280, 960}), (PixelSize{2, 3}));
  EXPECT_EQ(PrescaleFactors({720, 400}, {1440, 1080}), (PixelSize{2, 3}));
  EXPECT_EQ(PrescaleFactors({640, 480}, {1440, 1080}), (PixelSize{3, 3}));
  EXPECT_EQ(PrescaleFactors({720, 400}, {400, 300}), (PixelSize{1, 1}));  // smaller than the picture
}

}  // namespace
}  // namespace quadrix

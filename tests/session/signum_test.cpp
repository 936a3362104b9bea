// SPDX-License-Identifier: GPL-3.0-or-later
// Topic 7: the fixed picture of |x| and sgn x, located pixel by pixel.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/pc_colours.h"
#include "support/memory_drivers.h"
#include "support/session.h"
#include "topics/signum.h"

namespace quadrix::testing {
namespace {

using colour::kYellow;
using colour::kLightRed;
using colour::kWhite;

// Pixels of one colour inside a box, both corners included.
int CountIn(const GraphicsScreen& g, int colour, int left, int top, int right, int bottom) {
  int count = 0;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) count += g.Pixel(x, y) == colour;
  return count;
}

class SignumPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    s.RunProcedure(SignumModule, "");  // stops at the SPACE wait
    ASSERT_FALSE(s.Ended());
    ASSERT_TRUE(s.pc().graphics.IsOpen());
  }
  const GraphicsScreen& g() { return s.pc().graphics; }
  Session s;
};

TEST_F(SignumPictureTest, TheVRunsFromTheTopCornersToTheOrigin) {
  EXPECT_EQ(g().Pixel(1, 1), kYellow);
  EXPECT_EQ(g().Pixel(300, 200), kYellow);
  EXPECT_EQ(g().Pixel(600, 1), kYellow);
  // Both arms are flatter than 45°: every column from 1 to 600 holds a pixel
  // of the V within one row of the ideal line (where the right arm crosses
  // row 180 the signum branch drawn later may cover it).
  for (int x = 1; x <= 600; ++x) {
    const double ideal = x <= 300 ? 1 + (x - 1) * 199.0 / 299.0 : 200 - (x - 300) * 199.0 / 300.0;
    int found = -1;
    for (int y = 0; y < 480; ++y)
      if (g().Pixel(x, y) == kYellow) found = y;
    if (found < 0 && g().Pixel(x, 180) == kLightRed && std::abs(ideal - 180) < 2) continue;
    ASSERT_GE(found, 0) << "column " << x;
    EXPECT_LE(std::abs(found - ideal), 1.0) << "column " << x;
  }
  EXPECT_EQ(CountIn(g(), kYellow, 0, 201, 639, 479), 0);
  EXPECT_EQ(CountIn(g(), kYellow, 601, 0, 639, 479), 0);
}

TEST_F(SignumPictureTest, TheSignumBranchesLeaveColumn300Free) {
  for (int x = 1; x <= 299; ++x) EXPECT_EQ(g().Pixel(x, 220), kLightRed) << x;
  for (int x = 301; x <= 600; ++x) EXPECT_EQ(g().Pixel(x, 180), kLightRed) << x;
  EXPECT_EQ(g().Pixel(300, 220), kWhite);  // the vertical axis shows through
  EXPECT_EQ(g().Pixel(300, 180), kWhite);
  EXPECT_EQ(g().Pixel(0, 220), 0);
  EXPECT_EQ(g().Pixel(601, 180), 0);
  EXPECT_EQ(s.CountPixels(kLightRed), 299 + 300);
}

TEST_F(SignumPictureTest, CaptionsTitleAndRequestInWhite) {
  EXPECT_GT(CountIn(g(), kWhite, 550, 40, 589, 47), 20);   // "abs x"
  EXPECT_GT(CountIn(g(), kWhite, 550, 170, 589, 177), 20);  // "sgn x"
  EXPECT_GT(CountIn(g(), kWhite, 250, 470, 353, 477), 30);  // "SPACE drücken"
  // The title in the stroked font is taller than the 8×8 cell of the default font.
  int top = -1, bottom = -1;
  for (int y = 405; y < 470; ++y) {
    if (CountIn(g(), kWhite, 1, y, 639, y) == 0) continue;
    if (top < 0) top = y;
    bottom = y;
  }
  ASSERT_GE(top, 0);
  EXPECT_GT(bottom - top + 1, 8);
  EXPECT_GE(top, 405);
}

TEST(SignumKeysTest, OnlySpaceEndsThePicture) {
  Session s;
  s.RunProcedure(SignumModule, "x{Up}{Enter}");
  EXPECT_FALSE(s.Ended());
  EXPECT_TRUE(s.pc().graphics.IsOpen());
  EXPECT_TRUE(s.Tones().empty());

  s.RunProcedure(SignumModule, "x{Up}{Enter} ");
  EXPECT_TRUE(s.Ended());
  EXPECT_FALSE(s.pc().graphics.IsOpen());
  EXPECT_TRUE(s.Tones().empty());
  EXPECT_EQ(s.ElapsedMs(), 200 + 200);
}

TEST(SignumKeysTest, WithoutTheDriverFileTheProgramEndsWithCodeOne) {
  const MemoryDrivers noFiles;
  Session s(noFiles);
  s.RunProcedure(SignumModule, " ");
  EXPECT_TRUE(s.Ended());
  EXPECT_EQ(s.ExitCode(), 1);
  EXPECT_EQ(s.Text(1, 1, 51), "BGI Error: Graphics not initialized (use InitGraph)");
}

TEST(SignumKeysTest, MenuKeySevenShowsThePictureAndComesBack) {
  Session s;
  s.Run(std::string(kToMenu) + "7");
  EXPECT_TRUE(s.pc().graphics.IsOpen());
  s.Run(std::string(kToMenu) + "7 ");
  EXPECT_FALSE(s.Ended());  // at the menu again
  EXPECT_FALSE(s.pc().graphics.IsOpen());
}

}  // namespace
}  // namespace quadrix::testing

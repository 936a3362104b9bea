// SPDX-License-Identifier: GPL-3.0-or-later
// Topic 9: the circle's moves, its limits, the keys that end it.

#include <gtest/gtest.h>

#include <string>

#include "support/session.h"
#include "topics/animation.h"

namespace quadrix::testing {
namespace {

constexpr int kLightGreen = 10;

std::string Times(int count, const std::string& key) {
  std::string keys;
  for (int i = 0; i < count; ++i) keys += key;
  return keys;
}

struct LimitCase {
  int count;
  const char* key;
  int circleX, circleY, circleRadius;
};

// From the start (300, 200), radius 50, a move of 3 pixels: the last centre
// reached in each direction, and one key more leaves it there.
const LimitCase kLimitCases[] = {
    {99, "4", 3, 200, 50},   {100, "4", 3, 200, 50},
    {66, "8", 300, 2, 50},   {67, "8", 300, 2, 50},
    {93, "2", 300, 479, 50}, {94, "2", 300, 479, 50},
    {99, "6", 597, 200, 50}, {100, "6", 597, 200, 50},
    {45, "-", 300, 200, 5},  {50, "-", 300, 200, 5},
    {150, "+", 300, 200, 200}, {151, "+", 300, 200, 200},
};

TEST(AnimationLimitsTest, TheCircleStopsAtItsLimits) {
  for (const LimitCase& c : kLimitCases) {
    const std::string where = std::to_string(c.count) + " × " + c.key;
    Session s;
    s.RunProcedure(AnimationModule, Times(c.count, c.key));  // stops at the next key read
    ASSERT_FALSE(s.Ended()) << where;
    ASSERT_TRUE(s.pc().graphics.IsOpen()) << where;
    const AnimationRegisters& a = s.program().animation;
    EXPECT_EQ(a.circleX, c.circleX) << where;
    EXPECT_EQ(a.circleY, c.circleY) << where;
    EXPECT_EQ(a.circleRadius, c.circleRadius) << where;
    EXPECT_TRUE(s.Tones().empty()) << where;

    // The circle's extreme points, where they lie on the screen, and none of
    // the start circle's unless the circle still has them.
    const GraphicsScreen& g = s.pc().graphics;
    const auto onScreen = [](int x, int y) { return x >= 0 && x < 640 && y >= 0 && y < 480; };
    const int x = c.circleX, y = c.circleY, r = c.circleRadius;
    for (const auto& [px, py] : {std::pair{x + r, y}, {x - r, y}, {x, y - r}, {x, y + r}}) {
      if (onScreen(px, py)) {
        EXPECT_EQ(g.Pixel(px, py), kLightGreen) << where << " at " << px << "," << py;
      }
    }
    if (x != 300 || r != 50) {
      EXPECT_NE(g.Pixel(350, 200), kLightGreen) << where;
    }
    if (y != 200 || r != 50) {
      EXPECT_NE(g.Pixel(300, 150), kLightGreen) << where;
    }
  }
}

TEST(AnimationLimitsTest, MovesCombineAndComeBack) {
  Session s;
  s.RunProcedure(AnimationModule, Times(10, "6") + Times(4, "8") + Times(3, "+") + "4" + "2-");
  const AnimationRegisters& a = s.program().animation;
  EXPECT_EQ(a.circleX, 300 + 27);
  EXPECT_EQ(a.circleY, 200 - 9);
  EXPECT_EQ(a.circleRadius, 52);
  EXPECT_EQ(a.animationKey, '-');
  EXPECT_EQ(s.pc().graphics.Pixel(327 + 52, 191), kLightGreen);
}

TEST(AnimationKeysTest, ACursorKeySoundsTwiceAndMovesNothing) {
  Session s;
  s.RunProcedure(AnimationModule, "{Up}");  // 0, then scan code 72 ('H')
  ASSERT_FALSE(s.Ended());
  EXPECT_EQ(s.Tones(), (std::vector<int>{440, 440}));
  const AnimationRegisters& a = s.program().animation;
  EXPECT_EQ(a.circleX, 300);
  EXPECT_EQ(a.circleY, 200);
  EXPECT_EQ(a.circleRadius, 50);
  EXPECT_EQ(s.pc().graphics.Pixel(350, 200), kLightGreen);
}

TEST(AnimationKeysTest, QLowerQAndEscEndWithoutATone) {
  for (const char* key : {"Q", "q", "{Esc}"}) {
    Session s;
    s.RunProcedure(AnimationModule, std::string("6") + key + "6");
    EXPECT_TRUE(s.Ended()) << key;
    EXPECT_FALSE(s.pc().graphics.IsOpen()) << key;
    EXPECT_TRUE(s.Tones().empty()) << key;
    EXPECT_EQ(s.program().animation.circleX, 303) << key;  // the key after the end is not read
    EXPECT_EQ(s.KeysRead().size(), 2u) << key;
    EXPECT_EQ(s.ElapsedMs(), 300 + 200) << key;
  }
}

TEST(AnimationKeysTest, OtherKeysBeepAndTheStartIsAFreshCircle) {
  Session s;
  s.RunProcedure(
      [](Program& p) {
        p.animation = {1, 1, 1, 0};  // left from an earlier visit
        AnimationModule(p);
      },
      "x5");
  EXPECT_EQ(s.Tones(), (std::vector<int>{440, 440}));
  const AnimationRegisters& a = s.program().animation;
  EXPECT_EQ(a.circleX, 300);
  EXPECT_EQ(a.circleY, 200);
  EXPECT_EQ(a.circleRadius, 50);
}

TEST(AnimationKeysTest, HelpLineAndFrameAreRedrawnWithTheCircle) {
  Session s;
  s.RunProcedure(AnimationModule, Times(74, "2"));  // the circle runs over the help line
  const GraphicsScreen& g = s.pc().graphics;
  EXPECT_EQ(s.program().animation.circleY, 422);
  int white = 0;
  for (int y = 470; y < 478; ++y)
    for (int x = 1; x < 580; ++x) white += g.Pixel(x, y) == 15;
  EXPECT_GT(white, 200);
  EXPECT_EQ(g.Pixel(300, 1), 15);    // top of the vertical axis
  EXPECT_EQ(g.Pixel(600, 200), 15);  // tip of the horizontal axis
  EXPECT_EQ(g.Pixel(300, 472), kLightGreen);  // the circle is drawn last
}

TEST(AnimationKeysTest, MenuKeyNineRunsTheAnimationAndComesBack) {
  Session s;
  s.Run(std::string(kToMenu) + "9" + "66{Esc}");
  EXPECT_FALSE(s.Ended());  // at the menu again
  EXPECT_FALSE(s.pc().graphics.IsOpen());
  EXPECT_EQ(s.program().animation.circleX, 306);
}

}  // namespace
}  // namespace quadrix::testing

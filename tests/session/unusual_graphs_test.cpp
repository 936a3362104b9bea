// SPDX-License-Identifier: GPL-3.0-or-later
// Topic 6: three curves, each on its own screen with its formula as a
// caption, and the stamp that keeps writing a caption at every point cheap.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "graphics/caption_stamp.h"
#include "numbers/sine_cosine.h"
#include "platform/pc_colours.h"
#include "session/plot_pictures.h"
#include "support/session.h"
#include "topics/unusual_graphs.h"

namespace quadrix::testing {
namespace {

using colour::kYellow;
using colour::kWhite;
constexpr int kCaptionRow = 430;

struct FormulaScreen {
  const char* caption;
  int column;
  Real80 (*plotY)(Real80 x);  // −f(x), written as the formula reads
};

const FormulaScreen kScreens[] = {
    {"f(x)=sin(x)*x", 180, [](Real80 x) { return -(Sin(x) * x); }},
    {"f(x)=4*cos(x-|x+sin(x)|)", 150, [](Real80 x) { return -(4 * Cos(x - Fabs(x + Sin(x)))); }},
    {"f(x)=5*sin(x-sin(x)*cos(x+|x|))", 120,
     [](Real80 x) { return -(5 * Sin(x - Sin(x) * Cos(x + Fabs(x)))); }},
};

// Menu key 6, then one SPACE for each screen already left.
TEST(UnusualGraphsTest, ShowsEachCurveWithItsCaptionAfterTheSpaceBefore) {
  ReferenceScreen reference;
  for (int screen = 0; screen < 3; ++screen) {
    const FormulaScreen& f = kScreens[screen];
    SCOPED_TRACE(f.caption);
    Session session;
    session.Run(std::string(kToMenu) + "6" + std::string(screen, ' '));
    ASSERT_FALSE(session.Ended());
    ASSERT_TRUE(session.pc().graphics.IsOpen());
    const PlotState& s = session.program().plot;
    EXPECT_EQ(s.formula, kUnusualFormulas[screen]);
    EXPECT_EQ(s.precisionKey, '3');
    const GraphicsScreen& g = session.pc().graphics;
    // 2600 points from x = −13 by the stored step 0.01.
    EXPECT_EQ(PixelsOf(g, kYellow, 0, 419), CurvePixels('3', f.plotY));
    EXPECT_EQ(PixelsOf(g, kWhite, kCaptionRow), reference.Text(f.column, kCaptionRow, f.caption, kWhite, GraphicsFont::kTriplex));
    // The caption lies in the triplex font, right of the status strip.
    const PixelSet caption = PixelsOf(g, kWhite, kCaptionRow);
    ASSERT_FALSE(caption.empty());
    EXPECT_NE(caption, reference.Text(f.column, kCaptionRow, f.caption, kWhite, GraphicsFont::kDefault));
    EXPECT_GT(std::min_element(caption.begin(), caption.end())->first, 100);
    EXPECT_EQ(g.Color(), kYellow);  // "SPACE drücken" was written last
  }
}

TEST(UnusualGraphsTest, ReturnsToTheMenuAfterTheThirdScreenWithTheFormulaCleared) {
  Session session;
  session.Run(std::string(kToMenu) + "6   ");
  ASSERT_FALSE(session.Ended());  // back at the menu's key read
  EXPECT_FALSE(session.pc().graphics.IsOpen());
  EXPECT_FALSE(session.program().plot.formula);
  EXPECT_EQ(session.program().plot.precisionKey, '3');
  EXPECT_EQ(session.CountEvents(HostEvent::Kind::kGraphicsOpened), 3);
}

// A function key at a SPACE wait is two wrong keys and leaves the curve.
TEST(UnusualGraphsTest, AFunctionKeyAtTheSpaceWaitDoesNotAdvance) {
  Session session;
  session.Run(std::string(kToMenu) + "6{F1}");
  ASSERT_FALSE(session.Ended());
  EXPECT_EQ(session.program().plot.formula, kUnusualFormulas[0]);
  const std::vector<int> keys = session.KeysRead();
  ASSERT_GE(keys.size(), 3u);
  EXPECT_EQ(std::vector<int>(keys.end() - 3, keys.end()), std::vector<int>({'6', 0, 59}));
}

TEST(CaptionStampTest, WritesAgainOnlyWhatTheScreenNoLongerShows) {
  ReferenceScreen reference;
  const PixelSet caption = reference.Text(120, kCaptionRow, kScreens[2].caption, kWhite, GraphicsFont::kTriplex);
  GraphicsScreen& g = reference.g();
  g.Clear();
  g.SetTextStyle(GraphicsFont::kTriplex, 0);
  g.SetColor(kWhite);
  CaptionStamp stamp;
  stamp.Write(g, 120, kCaptionRow, kScreens[2].caption);
  EXPECT_EQ(PixelsOf(g, kWhite), caption);

  // Nothing changed, or only something elsewhere: nothing is drawn.
  std::uint64_t generation = g.Generation();
  stamp.Write(g, 120, kCaptionRow, kScreens[2].caption);
  EXPECT_EQ(g.Generation(), generation);
  g.SetColor(kYellow);
  g.Line(10, 100, 600, 100);
  g.SetColor(kWhite);
  generation = g.Generation();
  stamp.Write(g, 120, kCaptionRow, kScreens[2].caption);
  EXPECT_EQ(g.Generation(), generation);

  // Damage to the caption is repaired.
  g.SetColor(0);
  for (std::int16_t y = kCaptionRow; y < kCaptionRow + 12; ++y) g.Line(0, y, 639, y);
  g.SetColor(kWhite);
  stamp.Write(g, 120, kCaptionRow, kScreens[2].caption);
  EXPECT_EQ(PixelsOf(g, kWhite, kCaptionRow), caption);

  // Another text, place or colour is written anew.
  g.Clear();
  g.SetColor(kWhite);
  stamp.Write(g, 180, kCaptionRow, kScreens[0].caption);
  EXPECT_EQ(PixelsOf(g, kWhite), reference.Text(180, kCaptionRow, kScreens[0].caption, kWhite, GraphicsFont::kTriplex));
}

// Each formula handed to the plotter gives −f(x) as the formula reads and
// names its caption and column.
TEST(UnusualFormulaTest, EachGivesItsValueAndCaption) {
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(kScreens[i].caption);
    const PlotFormula& formula = kUnusualFormulas[i];
    EXPECT_EQ(formula.caption, kScreens[i].caption);
    EXPECT_EQ(formula.captionColumn, kScreens[i].column);
    for (const Real80 x : {-2.5L, 0.0L, 1.75L}) {
      EXPECT_EQ(formula.negatedValue(x), kScreens[i].plotY(x)) << static_cast<double>(x);
    }
  }
}

}  // namespace
}  // namespace quadrix::testing

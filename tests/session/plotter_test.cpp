// SPDX-License-Identifier: GPL-3.0-or-later
// The function plotter: where its points land, the window it draws in, the
// bound markers, which curve it chooses, its status texts and its SPACE wait.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "graphics/frames.h"
#include "graphics/plotter.h"
#include "numbers/sine_cosine.h"
#include "platform/pc_colours.h"
#include "session/plot_pictures.h"
#include "support/session.h"
#include "topics/unusual_graphs.h"

namespace quadrix::testing {
namespace {

using colour::kYellow;
using colour::kLightRed;
using colour::kWhite;
constexpr int kLastWindowRow = 419;  // the curve's rows and a margin; the captions start at 430

// The plotter on a fresh program whose plot record is the request.
auto Plotting(const PlotState& request) {
  return [request](Program& p) {
    p.plot = request;
    PlotFunction(p);
  };
}

PlotState Polynomial(std::array<Real80, 6> coefficients, char precisionKey) {
  PlotState s;
  s.polyCoef = coefficients;
  s.precisionKey = precisionKey;
  return s;
}

// Plots the request and stops at the SPACE wait, with the screen still open.
void PlotUntilTheSpaceWait(Session& session, const PlotState& request) {
  session.RunProcedure(Plotting(request), "");
  ASSERT_FALSE(session.Ended());
  ASSERT_TRUE(session.pc().graphics.IsOpen());
}

PixelSet CurveOnScreen(Session& session) { return PixelsOf(session.pc().graphics, kYellow, 0, kLastWindowRow); }


struct PolynomialCase {
  const char* name;
  std::array<Real80, 6> coefficients;  // of x^0 … x^5
  Real80 (*f)(int x);
};

// Precision "0": the 27 integers from −13 to 13. x = −13 lies at column −25,
// off the screen; the rows keep to 2 … 399.
const PolynomialCase kPolynomials[] = {
    {"x", {0, 1, 0, 0, 0, 0}, [](int x) -> Real80 { return x; }},
    {"x² − 10: leaves the window at the top for |x| > 5", {-10, 0, 1, 0, 0, 0}, [](int x) -> Real80 { return x * x - 10; }},
    {"−x²: leaves it at the bottom for |x| > 4", {0, 0, -1, 0, 0, 0}, [](int x) -> Real80 { return -x * x; }},
    {"x⁵/1000 + 2: every term counts", {2, 0, 0, 0, 0, 0.001L}, [](int x) -> Real80 { return 0.001L * x * x * x * x * x + 2; }},
};

TEST(PlotterTest, PolynomialPointsAtPrecision0LandWhereTheRoundingRuleSays) {
  for (const PolynomialCase& c : kPolynomials) {
    SCOPED_TRACE(c.name);
    Session session;
    PlotUntilTheSpaceWait(session, Polynomial(c.coefficients, '0'));
    PixelSet expected;
    for (int x = -13; x <= 13; ++x) {
      const long long row = 200 - RoundHalfEven(10 * c.f(x));
      const int column = 300 + 25 * x;
      if (row >= 2 && row <= 399 && column >= 0) expected.insert({column, static_cast<int>(row)});
    }
    EXPECT_EQ(CurveOnScreen(session), expected);
    // The loop ends one step past 13, with the last value computed.
    EXPECT_EQ(session.program().plot.plotX, 14);
    EXPECT_EQ(session.program().plot.plotY, -c.f(13));
  }
}

// A constant: all 27 points on one row, 26 of them on the screen.
TEST(PlotterTest, RowsAreRoundedHalfToEvenAndKeptTo2Through399) {
  struct Case {
    Real80 tenfold;  // 10·f
    int row;         // 0: not drawn
  };
  const Case kCases[] = {
      {198.5L, 2},         // round(−198.5) = −198: the top row of the window
      {197.5L, 2},         // round(−197.5) = −198
      {198.75L, 0},        // row 1
      {-198.5L, 398},      // round(198.5) = 198
      {-199.25L, 399},     // the bottom row of the window
      {-199.5L, 0},        // round(199.5) = 200: row 400
      {2147482900.0L, 0},  // far above, but still inside the limit
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(static_cast<double>(c.tenfold));
    const Real80 constant = ConstantWithTenfold(c.tenfold);
    ASSERT_EQ(constant * 10, c.tenfold);
    Session session;
    PlotUntilTheSpaceWait(session, Polynomial({constant, 0, 0, 0, 0, 0}, '0'));
    PixelSet expected;
    if (c.row != 0) {
      for (int x = -12; x <= 13; ++x) expected.insert({300 + 25 * x, c.row});
    }
    EXPECT_EQ(CurveOnScreen(session), expected);
  }
}

// Values beyond ±214748300, infinite or not a number are skipped.
TEST(PlotterTest, ValuesOutsideTheLimitAndNaNAreSkipped) {
  const Real80 kCases[] = {214748300.0L, -214748300.0L, 1e4000L, HUGE_VALL, -HUGE_VALL, NAN};
  for (const Real80 constant : kCases) {
    SCOPED_TRACE(static_cast<double>(constant));
    Session session;
    PlotUntilTheSpaceWait(session, Polynomial({constant, 0, 0, 0, 0, 0}, '0'));
    EXPECT_TRUE(CurveOnScreen(session).empty());
  }
  // Overflows inside the polynomial 10^4931·(x⁵ − x⁴): from |x| = 2 on the
  // terms are infinite and their sum inf − inf is not a number; at x = −1
  // the sum is −2·10^4931, beyond the limit; only x = 0 and 1 give a point.
  Session session;
  PlotUntilTheSpaceWait(session, Polynomial({0, 0, 0, 0, -1e4931L, 1e4931L}, '0'));
  EXPECT_EQ(CurveOnScreen(session), PixelSet({{300, 200}, {325, 200}}));
}

PlotState Markers(Real80 low, Real80 high, Real80 constant, char precisionKey) {
  PlotState s = Polynomial({constant, 0, 0, 0, 0, 0}, precisionKey);
  s.showBounds = 1;
  s.boundLow = low;
  s.boundHigh = high;
  return s;
}

PixelSet MarkerPixels(std::initializer_list<int> columns) {
  PixelSet pixels;
  for (const int column : columns) {
    for (int row = 190; row <= 200; ++row) pixels.insert({column, row});
  }
  return pixels;
}

TEST(PlotterTest, BoundMarkersStandOnColumns0To599Only) {
  struct Case {
    const char* name;
    Real80 low, high;
    std::initializer_list<int> columns;
  };
  const Case kCases[] = {
      {"0 and 4", 0, 4, {300, 400}},
      {"the first and the last column", -12, 11.96L, {0, 599}},
      {"one column beyond each end", -12.04L, 12, {}},
      {"equal bounds share a column", 2, 2, {350}},
      {"far out", -1e30L, 1e30L, {}},
      {"too large to scale", -LDBL_MAX, LDBL_MAX, {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Session session;
    // The curve lies above the window, so only the markers are drawn.
    PlotUntilTheSpaceWait(session, Markers(c.low, c.high, 1000, '0'));
    EXPECT_EQ(PixelsOf(session.pc().graphics, kLightRed), MarkerPixels(c.columns));
  }
  Session session;
  PlotState request = Markers(0, 4, 1000, '0');
  request.showBounds = 0;
  PlotUntilTheSpaceWait(session, request);
  EXPECT_TRUE(PixelsOf(session.pc().graphics, kLightRed).empty());
}

// The markers are drawn before every point, so where the curve crosses
// them they stay on top.
TEST(PlotterTest, MarkersStayOnTopOfTheCurve) {
  Session session;
  PlotUntilTheSpaceWait(session, Markers(0, 6, 0.5L, '3'));  // the curve on row 195
  const GraphicsScreen& g = session.pc().graphics;
  EXPECT_EQ(PixelsOf(g, kLightRed), MarkerPixels({300, 450}));
  EXPECT_EQ(g.Pixel(299, 195), kYellow);
  EXPECT_EQ(g.Pixel(451, 195), kYellow);
}

// The picture the plotter leaves is the one the loop describes point by
// point: drawn here literally, marker and point at every step, and compared
// pixel for pixel with the plotter's screen.
TEST(PlotterTest, PictureEqualsDrawingEveryPointAndMarker) {
  PlotState curve = Markers(-4.5L, 3, 0, '4');
  curve.polyCoef = {0.5L, -3, 0, 0.25L, 0, 0};  // crosses both markers and leaves the window
  Session session;
  PlotUntilTheSpaceWait(session, curve);

  // The frame and "ich rechne..." on a screen of its own, then every marker
  // and point, then the strip and "SPACE drücken".
  ReferenceScreen reference;
  GraphicsScreen& g = reference.g();
  Program program(reference.pc());
  DrawFunctionAxes(program);
  g.SetColor(kYellow);
  g.OutTextXY(1, 470, "ich rechne...");
  const Real80 step = FindStep('4')->ToReal80();
  for (Real80 x = -13; x <= 13; x = x + step) {
    g.SetColor(kLightRed);
    for (const Real80 bound : {curve.boundLow, curve.boundHigh}) {
      const auto column = static_cast<std::int16_t>(RoundHalfEven(bound * 25) + 300);
      g.Line(column, 190, column, 200);
    }
    const auto& k = curve.polyCoef;
    const Real80 y = (k[5] * x * x * x * x * x + k[4] * x * x * x * x + k[3] * x * x * x + k[2] * x * x + k[1] * x + k[0]) * -1;
    const long long row = RoundHalfEven(y * 10) + 200;
    if (row > 1 && row < 400) {
      g.SetColor(kYellow);
      const auto column = static_cast<std::int16_t>(RoundHalfEven(x * 25) + 300);
      g.Line(column, static_cast<std::int16_t>(row), column, static_cast<std::int16_t>(row));
    }
  }
  ClearStatusStrip(program);
  g.SetColor(kYellow);
  g.OutTextXY(1, 470, "SPACE drücken");
  EXPECT_TRUE(session.pc().graphics.Pixels() == g.Pixels());
  EXPECT_GT(PixelsOf(g, kYellow, 0, 399).size(), 300u);
}

struct ChoiceCase {
  const char* name;
  std::int16_t curveKind;
  PlotFormula formula;
  Real80 (*plotY)(Real80 x);
  bool caption;
};

// Each request also carries a polynomial (the constant 3, row 170) and an
// amplitude of 5; the first rule that applies decides.
const ChoiceCase kChoices[] = {
    {"sine before formula", 1, kUnusualFormulas[1], [](Real80 x) { return -(5 * Sin(x)); }, false},
    {"cosine before formula", 2, kUnusualFormulas[0], [](Real80 x) { return -(5 * Cos(x)); }, false},
    {"formula before polynomial", 0, kUnusualFormulas[0], [](Real80 x) { return -(x * Sin(x)); }, true},
    {"neither: the polynomial", 0, {}, [](Real80) -> Real80 { return -3; }, false},
    {"an unknown curve kind counts as none", 3, {}, [](Real80) -> Real80 { return -3; }, false},
};

TEST(PlotterTest, CurveKindBeforeFormulaBeforeThePolynomial) {
  for (const ChoiceCase& c : kChoices) {
    SCOPED_TRACE(c.name);
    PlotState request = Polynomial({3, 0, 0, 0, 0, 0}, '0');
    request.curveKind = c.curveKind;
    request.formula = c.formula;
    request.amplitude = 5;
    Session session;
    PlotUntilTheSpaceWait(session, request);
    EXPECT_EQ(CurveOnScreen(session), CurvePixels('0', c.plotY));
    EXPECT_EQ(PixelsOf(session.pc().graphics, kWhite, 430).empty(), !c.caption);
  }
}

// What stands in the status strip, rows 460 … 479 from column 0 to 199.
PixelSet StatusStrip(const GraphicsScreen& g) {
  PixelSet strip;
  for (const auto& pixel : PixelsOf(g, kYellow, 460)) {
    if (pixel.first < 200) strip.insert(pixel);
  }
  return strip;
}

// The strip erases columns 1 … 100, so a pixel of "ich rechne..." beyond
// them would stay unless "SPACE drücken" covers it.
PixelSet AfterTheLoop(ReferenceScreen& reference) {
  PixelSet expected;
  for (const auto& pixel : reference.Text(1, 470, "ich rechne...", kYellow)) {
    if (pixel.first > 100 || pixel.second > 477) expected.insert(pixel);
  }
  const PixelSet space = reference.Text(1, 470, "SPACE drücken", kYellow);
  expected.insert(space.begin(), space.end());
  return expected;
}

TEST(PlotterTest, AKeyThatIsNoDigitBeforeAnyPlotDrawsOnlyTheFirstPoint) {
  Session session;
  PlotState request = Polynomial({5, 0, 0, 0, 0, 0}, 'x');  // the step stays 0
  request.plotX = 0;
  PlotUntilTheSpaceWait(session, request);
  EXPECT_TRUE(CurveOnScreen(session).empty());  // x = −13 lies left of the screen
  EXPECT_EQ(session.program().plot.plotX, -13.0L);
}

TEST(PlotterTest, SpaceDrueckenReplacesIchRechneAfterTheLoop) {
  Session session;
  PlotUntilTheSpaceWait(session, Polynomial({0, 1, 0, 0, 0, 0}, '0'));
  ReferenceScreen reference;
  EXPECT_EQ(StatusStrip(session.pc().graphics), AfterTheLoop(reference));
  EXPECT_EQ(session.pc().graphics.Color(), kYellow);  // as the text left it, at the key read
}

// A host that answers the SPACE wait and looks at the screen whenever the
// plotter presents it.
class PresentProbe : public FakeHost {
 public:
  explicit PresentProbe(Pc*& pc) : pc_(pc) {}
  void WaitForKey(KeyQueue& queue) override { queue.PushCode(32); }
  void Present() override {
    ++presents;
    strips.push_back(StatusStrip(pc_->graphics));
  }
  int presents = 0;
  std::vector<PixelSet> strips;

 private:
  Pc*& pc_;
};

// At precision "5" (26001 points) the plotter presents after the frame and
// every 4096 points, with "ich rechne..." in the strip all the while.
TEST(PlotterTest, PresentsTheGrowingCurveWithIchRechne) {
  Pc* pc = nullptr;
  PresentProbe host(pc);
  DriverDirectory drivers({"DRV"});
  Pc machine(host, drivers);
  pc = &machine;
  Program program(machine);
  program.plot = Polynomial({0, 1, 0, 0, 0, 0}, '5');
  PlotFunction(program);
  EXPECT_EQ(host.presents, 1 + 26001 / 4096);
  ReferenceScreen reference;
  const PixelSet ichRechne = reference.Text(1, 470, "ich rechne...", kYellow);
  for (const PixelSet& strip : host.strips) EXPECT_EQ(strip, ichRechne);
  EXPECT_FALSE(machine.graphics.IsOpen());
}

TEST(PlotterTest, AWrongKeyAtTheSpaceWaitOnlyWritesTheTextAgain) {
  Session session;
  const PlotState request = Polynomial({0, 1, 0, 0, 0, 0}, '0');
  session.RunProcedure(Plotting(request), "a");
  ASSERT_FALSE(session.Ended());
  ASSERT_TRUE(session.pc().graphics.IsOpen());
  ReferenceScreen reference;
  EXPECT_EQ(StatusStrip(session.pc().graphics), AfterTheLoop(reference));
  EXPECT_EQ(session.KeysRead(), std::vector<int>({'a'}));

  // A function key is two wrong keys; SPACE closes the screen, and the two
  // waits of 200 ms around the screen are the only time that passes.
  session.RunProcedure(Plotting(request), "a{F1} ");
  EXPECT_TRUE(session.Ended());
  EXPECT_EQ(session.KeysRead(), std::vector<int>({'a', 0, 59, ' '}));
  EXPECT_FALSE(session.pc().graphics.IsOpen());
  EXPECT_EQ(session.pc().graphics.Color(), kWhite);
  EXPECT_EQ(session.ElapsedMs(), 400);
}

}  // namespace
}  // namespace quadrix::testing

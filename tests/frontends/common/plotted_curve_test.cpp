// SPDX-License-Identifier: GPL-3.0-or-later
// The plotted curve read back for the description and the explorer: the
// special points of each kind of curve to the screens' two decimals, and
// where a curve leaves and re-enters the window.

#include "frontends/common/plotted_curve.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/common/picture_description.h"
#include "topics/unusual_graphs.h"

namespace quadrix {
namespace {

// "Nullstelle -3.46" for each mark, from left to right.
std::vector<std::string> Named(const PlottedCurve& curve) {
  std::vector<std::string> names;
  for (const CurveMark& m : curve.Marks()) {
    // A zero carries its x alone, since its y is 0 by definition; the other kinds add "|" and y,
    // as in "Hochpunkt -2.00|8.00".
    names.push_back(std::string(MarkName(m.kind)) + " " + ScreenNumber(m.x) +
                    (m.kind == MarkKind::kZero ? "" : "|" + ScreenNumber(m.y)));
  }
  return names;
}

// The index of a coefficient is its power of x, lowest first: {0, -6, 0, 0.5L, 0, 0} is 0.5x³ −
// 6x. The rest of the state keeps its defaults.
PlotState Polynomial(std::array<Real80, 6> coefficients) {
  PlotState plot;
  plot.polyCoef = coefficients;
  return plot;
}

TEST(PlottedCurveTest, SpecialPointsOfEachKindOfCurve) {
  PlotState sine;
  sine.curveKind = 1;
  sine.amplitude = 2;
  // Marks are compared as whole lists, so order counts: where two share an x, the zero comes
  // first. For 0.5x³ − 6x the slope 1.5x² − 6 vanishes at ±2, giving the heights 8 and -8. A
  // constant has no marks, although its slope is zero everywhere.
  const struct {
    const char* name;
    PlotState plot;
    std::vector<std::string> marks;
  } cases[] = {
      {"cubic 0.5x³ − 6x", Polynomial({0, -6, 0, 0.5L, 0, 0}),
       {"Nullstelle -3.46", "Hochpunkt -2.00|8.00", "Nullstelle 0.00", "Wendepunkt 0.00|0.00", "Tiefpunkt 2.00|-8.00",
        "Nullstelle 3.46"}},
      {"cubic without extremes x³ + x", Polynomial({0, 1, 0, 1, 0, 0}), {"Nullstelle 0.00", "Wendepunkt 0.00|0.00"}},
      {"double zero (x − 1)²", Polynomial({1, -2, 1, 0, 0, 0}), {"Nullstelle 1.00", "Tiefpunkt 1.00|0.00"}},
      {"no zero x² + 1", Polynomial({1, 0, 1, 0, 0, 0}), {"Tiefpunkt 0.00|1.00"}},
      {"quintic x⁵ − 5x³ + 4x", Polynomial({0, 4, 0, -5, 0, 1}),
       {"Nullstelle -2.00", "Hochpunkt -1.64|3.63", "Wendepunkt -1.22|1.53", "Nullstelle -1.00", "Tiefpunkt -0.54|-1.42",
        "Nullstelle 0.00", "Wendepunkt 0.00|0.00", "Hochpunkt 0.54|1.42", "Nullstelle 1.00", "Wendepunkt 1.22|-1.53",
        "Tiefpunkt 1.64|-3.63", "Nullstelle 2.00"}},
      {"line parallel to the x-axis", Polynomial({3, 0, 0, 0, 0, 0}), {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Named(PlottedCurve(c.plot)), c.marks) << c.name;

  // 2 sin x from −12 to 13: its known points, zeros at the multiples of π.
  const std::vector<std::string> sineMarks = Named(PlottedCurve(sine));
  // Eight zeros (-3π to 4π), an inflection at each of them and eight extremes (-3.5π to 3.5π) make
  // 24. The assertion stops the test here on a shorter list, because begin() + 4 below needs at
  // least four entries.
  ASSERT_EQ(sineMarks.size(), 24u);
  EXPECT_EQ(std::vector<std::string>(sineMarks.begin(), sineMarks.begin() + 4),
            (std::vector<std::string>{"Hochpunkt -11.00|2.00", "Nullstelle -9.42", "Wendepunkt -9.42|0.00",
                                      "Tiefpunkt -7.85|-2.00"}));
}

TEST(PlottedCurveTest, SampledSearchOnAFormulaFindsTheTouchingZeroAtTheOrigin) {
  PlotState plot;
  // Near 0 both factors change sign together, so the product stays at or above 0 and a search for
  // sign changes alone would miss this zero.
  plot.formula = kUnusualFormulas[0];  // x · sin x
  const PlottedCurve curve(plot);
  const std::vector<std::string> marks = Named(curve);
  EXPECT_NE(std::find(marks.begin(), marks.end(), "Nullstelle 0.00"), marks.end());
  EXPECT_NE(std::find(marks.begin(), marks.end(), "Nullstelle 3.14"), marks.end());
  EXPECT_NE(std::find(marks.begin(), marks.end(), "Hochpunkt 2.03|1.82"), marks.end());
  EXPECT_EQ(curve.Formula(), "f(x)=sin(x)*x");
  // Checks the unrounded heights, which the two-decimal names above cannot show.
  for (const CurveMark& m : curve.Marks()) EXPECT_NEAR(static_cast<double>(m.y), static_cast<double>(curve.At(m.x)), 1e-12);
}

TEST(PlottedCurveTest, WindowCrossingsAndTheFormulaAsTheScreenWritesIt) {
  const PlotState plot = Polynomial({0, -6, 0, 0.5L, 0, 0});
  const PlottedCurve cubic(plot);
  EXPECT_EQ(cubic.Formula(), "f(x) = 0.50x^3 + 0.00x^2 + -6.00x + 0.00");
  // At -12 the cubic is -864 + 72 = -792, far below the window: neither visible nor above it.
  EXPECT_FALSE(cubic.Visible(-12));
  EXPECT_FALSE(cubic.AboveWindow(-12));
  const std::vector<WindowCrossing> crossings = cubic.Crossings();
  // The extremes at ±8 stay inside, so the curve enters once through the bottom and leaves once
  // through the top.
  ASSERT_EQ(crossings.size(), 2u);
  EXPECT_TRUE(crossings[0].entering);
  EXPECT_FALSE(crossings[0].top);
  EXPECT_FALSE(crossings[1].entering);
  EXPECT_TRUE(crossings[1].top);
  EXPECT_EQ(ScreenNumber(crossings[0].x), "-4.56");
  EXPECT_EQ(ScreenNumber(crossings[1].x), "4.55");
  PlotState square = Polynomial({0, 0, 3, 0, 0, 0});  // ∫₀² 3x² dx = 8
  // The bounds are part of the plot state, so they are set before the integral is taken.
  square.boundLow = 0;
  square.boundHigh = 2;
  EXPECT_EQ(ScreenNumber(IntegralOfPlot(square)), "8.00");
}

}  // namespace
}  // namespace quadrix

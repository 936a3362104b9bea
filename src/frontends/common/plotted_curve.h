// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The curve the plotter has drawn, read from its record for people who do
// not see it: its value at any x (the program's own Real80 value, −plotY
// turned back), whether a point shows in the window, and the special points
// inside the drawn range — zeros, high and low points, turning points — and
// where the curve leaves and re-enters the window.
//
// How the special points are found depends on the curve: the closed forms of
// the curve discussion for a cubic, a search on the Real80 polynomial and its
// derivatives for the other polynomials, the known points of a·sin x and
// a·cos x, and a sampled search for a topic's formula.

#include <string>
#include <vector>

#include "graphics/plot_state.h"
#include "numbers/real.h"

namespace quadrix {

enum class MarkKind { kZero, kHigh, kLow, kTurning };

struct CurveMark {
  MarkKind kind;
  Real80 x;
  Real80 y;
};

// Where the curve crosses the window's top or bottom edge.
struct WindowCrossing {
  Real80 x;
  bool entering;  // false: it leaves the window here
  bool top;       // the top edge (large y), else the bottom edge
};

class PlottedCurve {
 public:
  explicit PlottedCurve(const PlotState& plot) : plot_(plot) {}

  // The visible range: pixel columns 0 to 625, x from −12 to 13.
  static constexpr int kFirstColumn = 0;
  static constexpr int kLastColumn = 625;
  static Real80 XOfColumn(int column);

  // f(x) as the plotter computes it.
  Real80 At(Real80 x) const;
  // Whether the point (x, f(x)) lies in the drawing window (rows 2 to 399).
  bool Visible(Real80 x) const;
  // True when f(x) lies above the window where it is not visible.
  bool AboveWindow(Real80 x) const;

  // The formula as the screen writes it ("f(x) = 0.50x^3 + …").
  std::string Formula() const;

  // The special points from left to right; a constant curve has none.
  std::vector<CurveMark> Marks() const;
  std::vector<WindowCrossing> Crossings() const;

  // A polynomial of degree 0 (a line parallel to the x-axis).
  bool IsConstant() const;

 private:
  enum class Kind { kSine, kCosine, kFormula, kPolynomial };
  Kind CurveKind() const;

  const PlotState& plot_;
};

// The integral from boundLow to boundHigh of the plotted quintic, as the
// integral topic computes it: F(x) = x⁶·(a/6) + … + x·f, F(high) − F(low).
Real80 IntegralOfPlot(const PlotState& plot);

// The German name of a special point ("Nullstelle", "Hochpunkt", …).
const char* MarkName(MarkKind kind);

}  // namespace quadrix

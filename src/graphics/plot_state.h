// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plotter's shared record. A topic fills the input fields and calls
// PlotFunction; the plotter writes only plotX, plotY and plotStep.

#include <array>
#include <cstdint>
#include <string_view>

#include "numbers/real.h"

namespace quadrix {

// A curve a topic hands the plotter as data: −f(x), and the caption the
// plotter writes under the frame, in the triplex font, at every point.
struct PlotFormula {
  Real80 (*negatedValue)(Real80 x) = nullptr;  // null: no formula
  std::int16_t captionColumn = 0;
  std::string_view caption;

  explicit operator bool() const { return negatedValue != nullptr; }
  bool operator==(const PlotFormula&) const = default;
};

struct PlotState {
  Real80 plotX = 0;  // x of the current point
  Real80 plotY = 0;  // −f(plotX): grows in the direction of the screen rows
  std::array<Real80, 6> polyCoef{};  // polyCoef[k]: the coefficient of x^k
  char precisionKey = 0;             // '0'..'9' selects the step
  Real48 plotStep{};                 // the x increment, from StepForPrecision
  PlotFormula formula;               // set by the unusual-graphs topic, cleared after
  std::int16_t curveKind = 0;        // 1: a·sin x, 2: a·cos x; reset by its topic
  Real80 amplitude = 0;              // a of the trigonometric curve
  std::int16_t showBounds = 0;       // 1: mark boundLow and boundHigh
  Real80 boundLow = 0;
  Real80 boundHigh = 0;
};

}  // namespace quadrix

#pragma once
// The plotter's shared record. A topic fills the input fields and calls
// PlotFunction; the plotter writes only plotX, plotY and plotStep.

#include <array>
#include <cstdint>

#include "numbers/real.h"

namespace quadrix {

struct PlotState {
  Real80 plotX = 0;  // x of the current point
  Real80 plotY = 0;  // −f(plotX): grows in the direction of the screen rows
  std::array<Real80, 6> polyCoef{};  // polyCoef[k]: the coefficient of x^k
  char precisionKey = 0;             // '0'..'9' selects the step
  Real48 plotStep{};                 // the x increment, from StepForPrecision
  std::int16_t formulaKind = 0;      // 1..3: an unusual formula; reset by its topic
  std::int16_t curveKind = 0;        // 1: a·sin x, 2: a·cos x; reset by its topic
  Real80 amplitude = 0;              // a of the trigonometric curve
  std::int16_t showBounds = 0;       // 1: mark boundLow and boundHigh
  Real80 boundLow = 0;
  Real80 boundHigh = 0;
};

}  // namespace quadrix

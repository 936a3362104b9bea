// SPDX-License-Identifier: GPL-3.0-or-later
// Topic 6: three fixed curves, one graphics screen each, each with its
// formula as a caption. The topic asks nothing; SPACE leaves each screen.

#include "topics/unusual_graphs.h"

#include "graphics/plotter.h"
#include "numbers/sine_cosine.h"
#include "topics/topic_state.h"

namespace quadrix {
namespace {

// Each gives −f(x) in the order the formula is written.
Real80 NegatedFormula1(Real80 x) {
  const Real80 sine = Sin(x);
  return sine * (-x);
}

Real80 NegatedFormula2(Real80 x) {
  const Real80 sine = Sin(x);
  const Real80 inner = sine + x;
  const Real80 angle = x - Fabs(inner);
  return Cos(angle) * -4.0L;
}

Real80 NegatedFormula3(Real80 x) {
  const Real80 sine = Sin(x);
  const Real80 doubled = Fabs(x) + x;  // 0 for x ≤ 0
  const Real80 product = sine * Cos(doubled);
  const Real80 angle = x - product;
  return Sin(angle) * -5.0L;
}

}  // namespace

const std::array<PlotFormula, 3> kUnusualFormulas = {{
    {NegatedFormula1, 180, "f(x)=sin(x)*x"},
    {NegatedFormula2, 150, "f(x)=4*cos(x-|x+sin(x)|)"},
    {NegatedFormula3, 120, "f(x)=5*sin(x-sin(x)*cos(x+|x|))"},
}};

// Precision "3" for all three (2600 points each); the formula is cleared
// after the last so that the next plotting topic draws its own curve.
void UnusualGraphsModule(TopicState& p) {
  PlotState& s = p.plot;
  s.precisionKey = '3';
  s.formula = kUnusualFormulas[0];
  PlotFunction(p);
  s.formula = kUnusualFormulas[1];
  PlotFunction(p);
  s.precisionKey = '3';
  s.formula = kUnusualFormulas[2];
  PlotFunction(p);
  s.formula = {};
}

}  // namespace quadrix

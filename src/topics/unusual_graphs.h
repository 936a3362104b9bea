#pragma once
// Topic 6's three formulas. The plotter calls the one that formulaKind selects
// for every point: it sets plotY = −f(plotX) and writes the formula's caption
// in the triplex font under the frame.

#include <cstdint>

#include "graphics/caption_stamp.h"
#include "graphics/graphics_state.h"

namespace quadrix {

void EvalUnusualFormula1(GraphicsState& p);  // f(x) = x · sin x
void EvalUnusualFormula2(GraphicsState& p);  // f(x) = 4 · cos(x − |x + sin x|)
void EvalUnusualFormula3(GraphicsState& p);  // f(x) = 5 · sin(x − sin x · cos(x + |x|))

// The same, writing the caption through the plotter's stamp.
void EvalUnusualFormula1(GraphicsState& p, CaptionStamp& caption);
void EvalUnusualFormula2(GraphicsState& p, CaptionStamp& caption);
void EvalUnusualFormula3(GraphicsState& p, CaptionStamp& caption);

// The formula that formulaKind 1..3 selects, nullptr for any other kind.
PlotFormula UnusualFormulaOf(std::int16_t formulaKind);

}  // namespace quadrix

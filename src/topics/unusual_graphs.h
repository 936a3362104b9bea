// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Topic 6: three fixed curves, one graphics screen each, each with its
// formula as a caption.

#include <array>

#include "graphics/plot_state.h"

namespace quadrix {

struct TopicState;

// Main-menu key "6": runs the topic to completion with its own screens.
void UnusualGraphsModule(TopicState& p);

// The three formulas as the topic hands them to the plotter, one per screen:
// f(x) = x · sin x, f(x) = 4 · cos(x − |x + sin x|),
// f(x) = 5 · sin(x − sin x · cos(x + |x|)).
extern const std::array<PlotFormula, 3> kUnusualFormulas;

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The point-by-point function plotter.

#include "graphics/graphics_state.h"
#include "numbers/real.h"

namespace quadrix {

// Opens the graphics screen, draws the frame and the curve that PlotState
// selects for x from −13 to 13, waits for SPACE and returns to text mode.
void PlotFunction(GraphicsState& p);
// How the polynomial's points are computed: decided in double wherever an
// error bound makes that certain (what PlotFunction does), or every one in
// Real80, the reference the filter is checked and measured against. Both
// give the same screen and leave the same plotX and plotY.
enum class PolynomialLoop { kFiltered, kPlain };
void PlotFunction(GraphicsState& p, PolynomialLoop loop);

}  // namespace quadrix

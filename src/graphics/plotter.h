#pragma once
// The point-by-point function plotter.

#include "graphics/graphics_state.h"
#include "numbers/real.h"

namespace quadrix {

// Opens the graphics screen, draws the frame and the curve that PlotState
// selects for x from −13 to 13, waits for SPACE and returns to text mode.
void PlotFunction(GraphicsState& p);

}  // namespace quadrix

#pragma once
// The point-by-point function plotter and the coordinate frames.

#include "graphics/graphics_state.h"
#include "platform/real.h"

namespace quadrix {

// Frames and the status strip.
void OpenGraphics(GraphicsState& p);
void DrawFunctionAxes(GraphicsState& p);
void DrawComplexAxes(GraphicsState& p);
void ClearStatusStrip(GraphicsState& p);

// The step of a precision key '0'..'9' as stored; other keys: unchanged.
void StepForPrecision(GraphicsState& p);
// Opens the graphics screen, draws the frame and the curve that PlotState
// selects for x from −13 to 13, waits for SPACE and returns to text mode.
void PlotFunction(GraphicsState& p);
void PlotPoint(GraphicsState& p);
void DrawIntegralBounds(GraphicsState& p);

}  // namespace quadrix

#pragma once
// The point-by-point function plotter and the coordinate frames.

#include <cstdint>
#include <string_view>

#include "graphics/graphics_state.h"
#include "numbers/real.h"

namespace quadrix {

// Frames and the status strip.
void OpenGraphics(GraphicsState& p);
void DrawFunctionAxes(GraphicsState& p);
void DrawComplexAxes(GraphicsState& p);
void ClearStatusStrip(GraphicsState& p);
// Writes the prompt at (x, y) in the colour before every key read until
// SPACE comes, then closes the graphics screen in white and gives the PC the
// 200 ms its mode switch takes.
void CloseGraphicsAfterSpace(GraphicsState& p, int colour, std::int16_t x, std::int16_t y, std::string_view prompt);

// The step of a precision key '0'..'9' as stored; other keys: unchanged.
void StepForPrecision(GraphicsState& p);
// Opens the graphics screen, draws the frame and the curve that PlotState
// selects for x from −13 to 13, waits for SPACE and returns to text mode.
void PlotFunction(GraphicsState& p);
void PlotPoint(GraphicsState& p);
void DrawIntegralBounds(GraphicsState& p);

}  // namespace quadrix

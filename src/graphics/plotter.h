#pragma once
// The point-by-point function plotter and the coordinate frames.

#include "platform/real.h"
#include "shell/program.h"

namespace quadrix {

// Frames and the status strip.
void OpenGraphics(Program& p);
void DrawFunctionAxes(Program& p);
void DrawComplexAxes(Program& p);
void ClearStatusStrip(Program& p);

// The step of a precision key '0'..'9' as stored; other keys: unchanged.
void StepForPrecision(Program& p);
// Opens the graphics screen, draws the frame and the curve that PlotState
// selects for x from −13 to 13, waits for SPACE and returns to text mode.
void PlotFunction(Program& p);
void PlotPoint(Program& p);
void DrawIntegralBounds(Program& p);

}  // namespace quadrix

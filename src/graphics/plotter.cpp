#include "graphics/plotter.h"

namespace quadrix {

// Not built yet.
void OpenGraphics(Program& p) { p.pc.graphics.Open(); }
void DrawFunctionAxes(Program&) {}
void DrawComplexAxes(Program&) {}
void ClearStatusStrip(Program&) {}
void StepForPrecision(Program&) {}
void PlotFunction(Program&) {}
void PlotPoint(Program&) {}
void DrawIntegralBounds(Program&) {}

}  // namespace quadrix

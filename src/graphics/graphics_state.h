#pragma once
// The state of the graphics layer: the console's, and the plotter's record.

#include <cstdint>
#include <functional>

#include "graphics/plot_state.h"
#include "shell/shell_state.h"

namespace quadrix {

struct GraphicsState;

// A curve the plotter draws without knowing its formula: sets plotY = −f(plotX)
// and may write on the screen (a caption). One serves one plot.
using PlotFormula = std::function<void(GraphicsState&)>;
// The formula that a formulaKind selects, nullptr for none.
using FormulaLookup = PlotFormula (*)(std::int16_t formulaKind);

struct GraphicsState : ShellState {
  GraphicsState(Pc& pc, FormulaLookup formulas) : ShellState(pc), formulas(formulas) {}

  PlotState plot;
  // The topics that own formulas hand them in here; without them every
  // formulaKind counts as none.
  FormulaLookup formulas = nullptr;
};

}  // namespace quadrix

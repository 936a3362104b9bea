// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The state of the graphics layer: the console's, and the plotter's record.

#include "graphics/plot_state.h"
#include "shell/shell_state.h"

namespace quadrix {

struct GraphicsState : ShellState {
  using ShellState::ShellState;

  PlotState plot;
};

}  // namespace quadrix

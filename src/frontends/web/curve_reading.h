// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plotted curve for the page's explorer and its sound (page/quadrix_curve.js),
// as JSON: the value at every pixel column of the drawn range and the special
// points, each number as the screens write it and as a double for the tone:
//   {"columns":[[x, "x", "y", y, visible], …],
//    "marks":[[x, "x", "y", y, "Nullstelle", visible], …]}

#include <string>

#include "graphics/plot_state.h"

namespace quadrix {

std::string CurveReadingJson(const PlotState& plot);

}  // namespace quadrix

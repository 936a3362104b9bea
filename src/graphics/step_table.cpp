// SPDX-License-Identifier: GPL-3.0-or-later
#include "graphics/step_table.h"

#include "graphics/plotter.h"

namespace quadrix {

const Real48* FindStep(char precisionKey) {
  for (const StepRow& row : kStepTable) {
    if (row.key == precisionKey) return &row.step;
  }
  return nullptr;
}

// A key without a row keeps the previous step (0 before the first plot).
void StepForPrecision(GraphicsState& p) {
  if (const Real48* step = FindStep(p.plot.precisionKey)) p.plot.plotStep = *step;
}

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The six coefficient registers that the polynomial and complex topics fill
// from the user's entries. They keep their values after a topic returns.

#include <array>

#include "numbers/real.h"

namespace quadrix {

struct Coefficients {
  Real80 coefA = 0, coefB = 0, coefC = 0, coefD = 0, coefE = 0, coefF = 0;
};

// The quintic a·x⁵ + … + f of the registers as the plotter takes it: element
// k is the coefficient of x^k.
inline std::array<Real80, 6> QuinticPlotCoefficients(const Coefficients& k) {
  return {k.coefF, k.coefE, k.coefD, k.coefC, k.coefB, k.coefA};
}

}  // namespace quadrix

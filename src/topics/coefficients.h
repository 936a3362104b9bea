#pragma once
// The six coefficient registers that the polynomial and complex topics fill
// from the user's entries. They keep their values after a topic returns.

#include "platform/real.h"

namespace quadrix {

struct Coefficients {
  Real80 coefA = 0, coefB = 0, coefC = 0, coefD = 0, coefE = 0, coefF = 0;
};

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Sine and cosine of a Real80, correctly rounded.

#include "numbers/real.h"

namespace quadrix {

Real80 Sin(Real80 x);
Real80 Cos(Real80 x);

}  // namespace quadrix

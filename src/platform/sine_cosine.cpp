/*
 * Computes sine and cosine in radians through the standard library's long double overloads.
 */
#include <cmath>

#include "platform/real.h"

namespace quadrix {

Real80 Sin(Real80 x) { return static_cast<Real80>(std::sin(static_cast<long double>(x))); }
Real80 Cos(Real80 x) { return static_cast<Real80>(std::cos(static_cast<long double>(x))); }

}  // namespace quadrix

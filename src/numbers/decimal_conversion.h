// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Exact conversions between decimal numbers and Real80, on big integers, so
// that every build reads and shows the same numbers: reading rounds to the
// nearest Real80, showing rounds to the nearest decimal of the given length,
// ties to even in both.

#include <string>
#include <string_view>

#include "numbers/real.h"

namespace quadrix {

// The Real80 nearest to ±digits × 10^exponent (digits '0'…'9', leading
// zeros allowed, empty for 0): beyond the largest Real80 ±infinity, below the
// subnormals ±0.
Real80 DecimalToReal80(bool negative, std::string_view digits, long exponent);

// |x| for a finite x rounded to `count` significant digits (1…19):
// `digits` D1…Dn with D1 ≠ 0, and `exponent` E, so that |x| ≈ D1.D2…Dn × 10^E;
// for 0 all digits are 0 and E is 0.
struct DecimalDigits {
  std::string digits;
  int exponent = 0;
};
DecimalDigits SignificantDecimalDigits(Real80 x, int count);

}  // namespace quadrix

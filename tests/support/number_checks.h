// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How many random values the seeded checks of the number code try per range:
// QUADRIX_NUMBER_CHECKS, 10^6 unless set. The test command sets fewer where
// the tests run under an emulator; for a long check by hand, e.g.
//   QUADRIX_NUMBER_CHECKS=100000000 build/release/quadrix_numbers_tests --gtest_filter='*SineCosine*:*DecimalConversion*'
// Beside it, the helpers those checks share: a Real80's bits for failure
// messages, and constants whose tenfold is exact.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "numbers/real.h"
#include "numbers/real80_bits.h"

namespace quadrix::testing {

inline long NumberChecks() {
  const char* text = std::getenv("QUADRIX_NUMBER_CHECKS");
  const long count = text != nullptr ? std::atol(text) : 1'000'000;
  return count > 0 ? count : 1'000'000;
}

// A Real80's bits, "SEXP:SIGNIFICAND" in hexadecimal, for failure messages.
inline std::string Hex(Real80 x) {
  const Real80Bits b = ToBits(x);
  char text[40];
  std::snprintf(text, sizeof text, "%04X:%016llX", b.signExponent, static_cast<unsigned long long>(b.significand));
  return text;
}

// The constant whose tenfold is exactly `tenfold` in Real80, so that a tie
// reaches the plotter's rounding as a tie.
inline Real80 ConstantWithTenfold(Real80 tenfold) {
  Real80 up = tenfold / 10;
  Real80 down = up;
  for (int i = 0; i < 16; ++i) {
    if (up * 10 == tenfold) return up;
    if (down * 10 == tenfold) return down;
    up = NextAfter(up, HUGE_VALL);
    down = NextAfter(down, -HUGE_VALL);
  }
  return tenfold / 10;
}

}  // namespace quadrix::testing

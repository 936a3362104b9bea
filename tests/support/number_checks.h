// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How many random values the seeded checks of the number code try per range:
// QUADRIX_NUMBER_CHECKS, 10^6 unless set. The test command sets fewer where
// the tests run under an emulator; for a long check by hand, e.g.
//   QUADRIX_NUMBER_CHECKS=100000000 build/release/quadrix_numbers_tests --gtest_filter='*SineCosine*:*DecimalConversion*'

#include <cstdio>
#include <cstdlib>
#include <string>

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

}  // namespace quadrix::testing

#pragma once
// How many random values the seeded checks of the number code try per range:
// QUADRIX_NUMBER_CHECKS, 10^6 unless set. The test command sets fewer where
// the tests run under an emulator; for a long check by hand, e.g.
//   QUADRIX_NUMBER_CHECKS=100000000 build/release/quadrix_tests --gtest_filter='*SineCosine*:*DecimalConversion*'

#include <cstdlib>

namespace quadrix::testing {

inline long NumberChecks() {
  const char* text = std::getenv("QUADRIX_NUMBER_CHECKS");
  const long count = text != nullptr ? std::atol(text) : 1'000'000;
  return count > 0 ? count : 1'000'000;
}

}  // namespace quadrix::testing

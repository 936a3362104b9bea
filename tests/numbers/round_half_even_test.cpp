// SPDX-License-Identifier: GPL-3.0-or-later
// Rounding a Real80 to an integer: a half goes to the even neighbour.

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "numbers/real.h"

namespace quadrix {
namespace {

TEST(RoundHalfEvenTest, RoundsHalvesToTheEvenNeighbour) {
  struct Case {
    Real80 value;
    long long rounded;
  };
  constexpr Case kCases[] = {
      {0.5L, 0},        {1.5L, 2},         {2.5L, 2},         {-0.5L, 0},     {-1.5L, -2},
      {-2.5L, -2},      {198.5L, 198},     {-198.5L, -198},   {199.5L, 200},  {-199.5L, -200},
      {-300.5L, -300},  {299.5L, 300},     {0.49999999999999999995L, 0},     {-0.0L, 0},
      {4611686018427387904.5L, 4611686018427387904LL},  // 2^62 + ½: the half is still there
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << static_cast<double>(c.value);
  }
}

TEST(RoundHalfEvenTest, AgreesWithTheLibrarysRoundToNearestOverThePlotRange) {
  std::mt19937_64 random(2024);
  std::uniform_real_distribution<double> spread(-2147483000.0, 2147483000.0);
  for (int i = 0; i < 100000; ++i) {
    // Quarter steps: many exact halves among them.
    const Real80 value = Ldexp(static_cast<Real80>(std::llround(spread(random))), -2 * (i % 2));
    ASSERT_EQ(RoundHalfEven(value), std::llrintl(static_cast<long double>(value))) << static_cast<double>(value);
  }
}

}  // namespace
}  // namespace quadrix

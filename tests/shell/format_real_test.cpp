// SPDX-License-Identifier: GPL-3.0-or-later
// The program's one display format of numbers.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "shell/console_helpers.h"
#include "shell/format_real.h"

namespace quadrix {
namespace {

struct FormatCase {
  Real80 x;
  int decimals;
  const char* text;
};

// The documented examples and edge cases of the format; the expected texts
// follow from the 18-digit string and the half-up second rounding.
const FormatCase kCases[] = {
    {3.14159L, 2, "3.14"},
    {9.996L, 2, "10.00"},             // carry past the first digit
    {2.5L, 0, "3"},                   // half up, unlike the integer rounding
    {0.4L, 0, "0"},
    {-0.004L, 2, "-0.00"},            // a negative value that rounds to zero keeps its sign
    {-0.0L, 2, "-0.00"},              // so does a negative zero
    {0.0L, 2, "0.00"},
    {0.0123L, 4, "0.0123"},
    {0.5L, 20, "0.500000000000000000"},   // at most 18 decimals
    {1e20L, 2, "100000000000000000000.00"},  // digits after the 18th are 0
    {1e35L, 2, "100000000000000000000000000000000000.00"},
    {1e36L, 2, " 1.00000000000000000E+0036"},  // scientific from 10^36 on, whatever d is
    {-1e36L, 0, "-1.00000000000000000E+0036"},
    {120.0L, 2, "120.00"},
    {-2.0L, 2, "-2.00"},
    {0.005L, 2, "0.01"},              // 0.005 as Real80 is just above, its 18 digits are 5000…
    {0.0049L, 2, "0.00"},
    {999.995L, 2, "1000.00"},
    {123.456L, 0, "123"},
    {0.996L, 1, "1.0"},
    {1.0L / 6.0L, 2, "0.17"},
    {-1.08L, 2, "-1.08"},
    {5e-20L, 2, "0.00"},              // k < 0: every digit 0
    {0.00001234L, 18, "0.000012340000000000"},
    {1.97926189010501006e4930L, 2, " 1.97926189010501006E+4930"},
};

TEST(FormatRealTest, WritesTheDocumentedForms) {
  for (const FormatCase& c : kCases) {
    EXPECT_EQ(FormatReal(c.x, c.decimals), c.text) << "x=" << static_cast<double>(c.x) << " d=" << c.decimals;
  }
}

TEST(FormatRealTest, WritesNonNumbersByName) {
  EXPECT_EQ(FormatReal(std::numeric_limits<Real80>::quiet_NaN(), 2), "NAN");
  EXPECT_EQ(FormatReal(std::numeric_limits<Real80>::infinity(), 2), "INF");
  EXPECT_EQ(FormatReal(-std::numeric_limits<Real80>::infinity(), 10), "-INF");
}

TEST(FormatRealTest, ShowsTheEighteenDigitsOfTheLargestAndSmallestValues) {
  EXPECT_EQ(FormatReal(std::numeric_limits<Real80>::max(), 2), " 1.18973149535723177E+4932");
  EXPECT_EQ(FormatReal(std::numeric_limits<Real80>::denorm_min(), 2), "0.00");
  EXPECT_EQ(FormatReal(-std::numeric_limits<Real80>::denorm_min(), 2), "-0.00");
}

}  // namespace
}  // namespace quadrix

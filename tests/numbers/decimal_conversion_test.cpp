// SPDX-License-Identifier: GPL-3.0-or-later
// The decimal conversions against MPFR, bit for bit and digit for digit:
// random decimals of every length and exponent (subnormals and the limits
// among them), exact halfway points between neighbouring Real80s, and random
// Real80s of every class shown with 18 digits; seeded, see
// support/number_checks.h for the count.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <random>
#include <string>

#include "numbers/real80_bits.h"
#include "numbers/big_unsigned.h"
#include "numbers/decimal_conversion.h"
#include "support/mpfr_real80.h"
#include "support/number_checks.h"

namespace quadrix {
namespace {

using testing::Hex;
using testing::SameReal80;

// The decimal means digits × 10^exponent, with the digits read as one integer. MPFR rounds it once
// to 64 bits, the width of a Real80 significand.
Real80 ReferenceRead(bool negative, const std::string& digits, long exponent) {
  testing::Real80Range range;
  mpfr_t value;
  mpfr_init2(value, 64);
  // An empty digit string stands for zero, but MPFR's parser needs at least one digit, so "0" is
  // put in. The minus sign is kept even then, which makes a negative zero.
  const std::string text = (negative ? "-" : "") + (digits.empty() ? "0" : digits) + "e" + std::to_string(exponent);
  // The return value tells on which side of the exact decimal the rounded one lies;
  // RoundedToReal80 gets it together with the value.
  const int inexact = mpfr_strtofr(value, text.c_str(), nullptr, 10, MPFR_RNDN);
  const Real80 result = testing::RoundedToReal80(value, inexact);
  mpfr_clear(value);
  return result;
}

// The absolute value is taken first, so the text from MPFR holds digits only, without a minus sign
// in front.
DecimalDigits ReferenceDigits(Real80 x, int count) {
  testing::Real80Range range;
  mpfr_t value;
  mpfr_init2(value, 64);
  testing::SetMpfr(value, Fabs(x));
  mpfr_exp_t exponent = 0;
  char* text = mpfr_get_str(nullptr, &exponent, 10, static_cast<std::size_t>(count), value, MPFR_RNDN);
  // MPFR puts the point before the first digit, DecimalDigits after it, hence the − 1: for the
  // value 1 MPFR gives 0.100… with exponent 1, and the result is exponent 0.
  DecimalDigits digits{text, static_cast<int>(exponent - 1)};
  mpfr_free_str(text);
  mpfr_clear(value);
  return digits;
}

// Leading zeros can occur, and even a string of nothing but zeros, so the count is the length of
// the text and not the number of significant digits.
std::string RandomDigits(std::mt19937_64& random, int count) {
  std::string digits;
  for (int i = 0; i < count; ++i) digits += static_cast<char>('0' + random() % 10);
  return digits;
}

// Decimal exponents of one range; `share`: the part of NumberChecks() tried.
struct ExponentRange {
  // Also the seed of the range's random numbers and the suffix of its test name: a new name means
  // other test values, and it may hold only characters that GoogleTest accepts.
  const char* name;
  // Both ends are included.
  long lowest, highest;
  long share;
};

// These exponents belong to the last digit, not the first. With 40 digits, 4890 reaches almost
// 10^4930, still finite, while a single nonzero digit at 4950 is already infinite.
const ExponentRange kReadRanges[] = {
    {"Everyday", -40, 20, 1},
    {"NearTheSmallest", -4990, -4910, 10},  // the subnormals and below
    {"NearTheLargest", 4890, 4950, 4},
    {"Anywhere", -4990, 4990, 4},
};

// Reading and showing have a fixture each because their ranges mean different things, decimal
// exponents here and biased binary ones there.
class DecimalConversionReadTest : public ::testing::TestWithParam<ExponentRange> {};

TEST_P(DecimalConversionReadTest, MatchesMpfrOnRandomDecimals) {
  const ExponentRange& range = GetParam();
  std::mt19937_64 random(std::hash<std::string>{}(range.name));
  const long count = testing::NumberChecks() / range.share;
  for (long i = 0; i < count; ++i) {
    // From 1 to 40 digits: the long ones hold more than 64 bits can, so the digits beyond them
    // decide the rounding.
    const std::string digits = RandomDigits(random, 1 + static_cast<int>(random() % 40));
    const long exponent = range.lowest + static_cast<long>(random() % static_cast<unsigned long>(range.highest - range.lowest + 1));
    const bool negative = (random() & 1) != 0;
    const Real80 got = DecimalToReal80(negative, digits, exponent);
    const Real80 expected = ReferenceRead(negative, digits, exponent);
    ASSERT_TRUE(SameReal80(got, expected)) << (negative ? "-" : "") << digits << "e" << exponent << ": " << Hex(got)
                                           << ", MPFR " << Hex(expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Exponents, DecimalConversionReadTest, ::testing::ValuesIn(kReadRanges),
                         [](const ::testing::TestParamInfo<ExponentRange>& info) { return std::string(info.param.name); });

// (2m + 1) × 2^(w − 1), the point halfway between m × 2^w and its upper
// neighbour, written out exactly in decimal (MPFR prints it), and with one
// more digit 1 just above it.
TEST(DecimalConversionTest, ReadingRoundsHalfwayPointsToEven) {
  std::mt19937_64 random(32);
  const long count = testing::NumberChecks() / 10;
  mpfr_t halfway;
  // The midpoint 2m + 1 needs 65 bits for a 64-bit m, so 64 bits would already round it away.
  mpfr_init2(halfway, 66);
  for (long i = 0; i < count; ++i) {
    // The top bit is set so that m is a full 64-bit significand and neighbouring Real80s are
    // exactly 2^w apart.
    const std::uint64_t m = random() | (std::uint64_t{1} << 63);
    const long w = static_cast<long>(random() % 80) - 60;
    mpfr_set_uj_2exp(halfway, m, w, MPFR_RNDN);
    mpfr_t step;
    mpfr_init2(step, 66);
    mpfr_set_ui_2exp(step, 1, w - 1, MPFR_RNDN);
    mpfr_add(halfway, halfway, step, MPFR_RNDN);  // exact in 66 bits
    mpfr_clear(step);
    mpfr_exp_t exponent = 0;
    char* text = mpfr_get_str(nullptr, &exponent, 10, 80, halfway, MPFR_RNDN);  // exact: at most 66 digits
    const std::string digits = text;
    mpfr_free_str(text);
    // MPFR's digits follow a point, those of DecimalToReal80 form an integer. With 80 digits and
    // exponent 2, the scale is 2 − 80 = −78.
    const long scale = static_cast<long>(exponent) - static_cast<long>(digits.size());
    for (const auto& [d, e] : {std::pair{digits, scale}, std::pair{digits + "1", scale - 1}}) {
      const Real80 got = DecimalToReal80(false, d, e);
      const Real80 expected = ReferenceRead(false, d, e);
      ASSERT_TRUE(SameReal80(got, expected)) << d << "e" << e << ": " << Hex(got) << ", MPFR " << Hex(expected);
    }
    // The significand counts as an integer, so its exponent w becomes 16383 + 63 + w. In small
    // numbers, 4.5 goes to 4 and 5.5 to 6.
    const Real80 even = FromBits({static_cast<std::uint16_t>(16383 + 63 + w), (m & 1) == 0 ? m : m + 1});
    // When m is all ones, m + 1 wraps to 0 and `even` is no valid expectation; the comparison with
    // MPFR above still covers that case.
    if (m + 1 != 0) {
      ASSERT_TRUE(SameReal80(DecimalToReal80(false, digits, scale), even)) << digits;
    }
  }
  mpfr_clear(halfway);
}

// Biased exponents of one range of Real80s.
const ExponentRange kShowRanges[] = {
    {"Everyday", 16383 - 70, 16383 + 70, 1},
    {"Subnormal", 0, 0, 10},
    {"Anywhere", 1, 32766, 4},
};

class DecimalConversionShowTest : public ::testing::TestWithParam<ExponentRange> {};

TEST_P(DecimalConversionShowTest, MatchesMpfrOnRandomReal80s) {
  const ExponentRange& range = GetParam();
  // The + 1 gives "Everyday" and "Anywhere" another random sequence than the reading test draws
  // for the same names.
  std::mt19937_64 random(std::hash<std::string>{}(range.name) + 1);
  const long count = testing::NumberChecks() / range.share;
  for (long i = 0; i < count; ++i) {
    const int biased = static_cast<int>(range.lowest + static_cast<long>(random() % static_cast<unsigned long>(range.highest - range.lowest + 1)));
    // A subnormal has its top bit clear, and the shift by 1 to 63 varies its number of leading
    // zeros. Other numbers need the top bit set.
    const std::uint64_t significand = biased == 0 ? random() >> (1 + random() % 63) : random() | (std::uint64_t{1} << 63);
    const Real80 x = FromBits({static_cast<std::uint16_t>(biased), significand});
    // The shift can leave 0, which has no leading nonzero digit to fix an exponent.
    if (x == 0) continue;
    const DecimalDigits got = SignificantDecimalDigits(x, 18);
    const DecimalDigits expected = ReferenceDigits(x, 18);
    ASSERT_EQ(got.digits, expected.digits) << Hex(x);
    ASSERT_EQ(got.exponent, expected.exponent) << Hex(x);
#if QUADRIX_REAL80_IS_X87
    // What was shown before: the C library's 18 digits.
    char text[64];
    std::snprintf(text, sizeof text, "%.17Le", x);
    // The text has the form d.ddd…e±x: the first digit at 0, 17 more from 2 to 18, the "e" at 19
    // and the signed exponent from 20.
    ASSERT_EQ(got.digits, std::string(1, text[0]) + std::string(text + 2, 17)) << text;
    ASSERT_EQ(got.exponent, std::atoi(text + 20)) << text;
#endif
  }
}

INSTANTIATE_TEST_SUITE_P(Exponents, DecimalConversionShowTest, ::testing::ValuesIn(kShowRanges),
                         [](const ::testing::TestParamInfo<ExponentRange>& info) { return std::string(info.param.name); });

TEST(DecimalConversionTest, EdgeCases) {
  using Limits = std::numeric_limits<Real80>;
  const struct {
    const char* digits;
    long exponent;
    Real80 expected;
  } reads[] = {
      {"", 0, 0},
      {"000", 5, 0},
      {"1", 0, 1},
      {"118973149535723176502", 4912, Limits::max()},  // rounds down to the largest
      {"118973149535723176509", 4912, Limits::infinity()},  // halfway to 2^16384 and beyond
      {"36451995318824746025", -4970, Limits::denorm_min()},  // 2^-16445
      {"18225997659412373013", -4970, Limits::denorm_min()},  // just above half of it
      {"18225997659412373012", -4970, 0},  // just below half: 0
      {"336210314311209350626", -4952, Limits::min()},
      {"1", -5100, 0},
      {"1", 5000, Limits::infinity()},
  };
  // Each row is checked against the written value and against MPFR, so a mistake in the table or
  // in the reference shows up too.
  for (const auto& c : reads) {
    const Real80 got = DecimalToReal80(false, c.digits, c.exponent);
    EXPECT_TRUE(SameReal80(got, c.expected)) << c.digits << "e" << c.exponent << ": " << Hex(got);
    EXPECT_TRUE(SameReal80(got, ReferenceRead(false, c.digits, c.exponent))) << c.digits << "e" << c.exponent;
  }
  // Zero equals negative zero, so only the sign bit can show that the minus was kept.
  EXPECT_TRUE(SignBit(DecimalToReal80(true, "0", 0)));

  for (const Real80 x : {Limits::max(), Limits::min(), Limits::denorm_min(), Real80(1), Real80(0.5), Real80(1e18L)}) {
    const DecimalDigits got = SignificantDecimalDigits(x, 18), expected = ReferenceDigits(x, 18);
    EXPECT_EQ(got.digits, expected.digits) << Hex(x);
    EXPECT_EQ(got.exponent, expected.exponent) << Hex(x);
  }
  EXPECT_EQ(SignificantDecimalDigits(Real80(0), 18).digits, std::string(18, '0'));
  // 10^19 − 1 rounds up to 10^19 in 18 digits: the exponent moves on.
  const DecimalDigits carried = SignificantDecimalDigits(Real80(9999999999999999999ull), 18);
  // The 19 nines fit into 64 bits and are stored exactly, so the carry comes from the rounding to
  // 18 digits alone.
  EXPECT_EQ(carried.digits, "100000000000000000");
  EXPECT_EQ(carried.exponent, 19);
}

}  // namespace
}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
// The sine and cosine against MPFR, correctly rounded, bit for bit, over
// random arguments of each range (seeded; see support/number_checks.h for
// the count), and at the special values.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>

#include "numbers/real80_bits.h"
#include "numbers/sine_cosine.h"
#include "support/mpfr_real80.h"
#include "support/number_checks.h"

namespace quadrix {
namespace {

using testing::ReferenceCos;
using testing::ReferenceSin;
using testing::Hex;
using testing::SameReal80;

// A Real80 with a random 64-bit significand and a biased exponent from the
// given range, of either sign.
Real80 RandomReal80(std::mt19937_64& random, int lowestBiased, int highestBiased) {
  const int biased = lowestBiased + static_cast<int>(random() % static_cast<unsigned>(highestBiased - lowestBiased + 1));
  const std::uint64_t significand = biased == 0 ? random() >> 1 : random() | (std::uint64_t{1} << 63);
  const auto sign = static_cast<std::uint16_t>(random() & 0x8000);
  return FromBits({static_cast<std::uint16_t>(sign | biased), significand});
}

// The Real80 nearest k·π/2 for a random k, moved by up to 3 units in the
// last place: where the reduction cancels the most.
Real80 NearMultipleOfHalfPi(std::mt19937_64& random) {
  testing::Real80Range range;
  mpfr_t value;
  mpfr_init2(value, 64);
  mpfr_const_pi(value, MPFR_RNDN);
  mpfr_t exact;
  mpfr_init2(exact, 20000);
  mpfr_const_pi(exact, MPFR_RNDN);
  const int bits = 1 + static_cast<int>(random() % 16000);
  mpfr_t k;
  mpfr_init2(k, 64);
  mpfr_set_uj_2exp(k, random() | 1, bits - 64, MPFR_RNDN);
  mpfr_floor(k, k);
  if (mpfr_zero_p(k)) mpfr_set_ui(k, 1, MPFR_RNDN);
  mpfr_mul(exact, exact, k, MPFR_RNDN);
  mpfr_div_2ui(exact, exact, 1, MPFR_RNDN);
  const int inexact = mpfr_set(value, exact, MPFR_RNDN);
  Real80 x = testing::RoundedToReal80(value, inexact);
  const int steps = static_cast<int>(random() % 7) - 3;
  for (int i = 0; i < steps; ++i) x = NextAfter(x, std::numeric_limits<Real80>::infinity());
  for (int i = 0; i > steps; --i) x = NextAfter(x, 0);
  mpfr_clear(k);
  mpfr_clear(exact);
  mpfr_clear(value);
  return x;
}

struct Range {
  const char* name;
  std::function<Real80(std::mt19937_64&)> next;
  long share;  // the part of NumberChecks() tried: count / share
};

const Range kRanges[] = {
    {"BelowThirty",
     [](std::mt19937_64& r) { return Real80(static_cast<long long>(r() >> 1)) * Ldexp(Real80(60), -63) - 30; }, 1},
    {"BelowTenThousand", [](std::mt19937_64& r) { return RandomReal80(r, 16383 - 40, 16383 + 13); }, 1},
    {"NearMultiplesOfHalfPi", NearMultipleOfHalfPi, 20},
    {"UpToTheLargest", [](std::mt19937_64& r) { return RandomReal80(r, 1, 32766); }, 10},
    {"TinyAndSubnormal", [](std::mt19937_64& r) { return RandomReal80(r, 0, 16383 - 20); }, 1},
};

class SineCosineTest : public ::testing::TestWithParam<Range> {};

TEST_P(SineCosineTest, AreCorrectlyRounded) {
  const Range& range = GetParam();
  std::mt19937_64 random(std::hash<std::string>{}(range.name));
  const long count = testing::NumberChecks() / range.share;
  for (long i = 0; i < count; ++i) {
    const Real80 x = range.next(random);
    ASSERT_TRUE(SameReal80(Sin(x), ReferenceSin(x))) << "sin " << Hex(x) << ": " << Hex(Sin(x)) << " MPFR " << Hex(ReferenceSin(x));
    ASSERT_TRUE(SameReal80(Cos(x), ReferenceCos(x))) << "cos " << Hex(x) << ": " << Hex(Cos(x)) << " MPFR " << Hex(ReferenceCos(x));
  }
}

INSTANTIATE_TEST_SUITE_P(Ranges, SineCosineTest, ::testing::ValuesIn(kRanges),
                         [](const ::testing::TestParamInfo<Range>& info) { return std::string(info.param.name); });

TEST(SineCosineSpecialTest, SpecialValues) {
  using Limits = std::numeric_limits<Real80>;
  EXPECT_TRUE(SameReal80(Sin(Real80(0)), Real80(0)));
  EXPECT_TRUE(SignBit(Sin(-Real80(0))));
  EXPECT_EQ(Cos(-Real80(0)), 1);
  EXPECT_TRUE(IsNan(Sin(Limits::infinity())));
  EXPECT_TRUE(IsNan(Cos(-Limits::infinity())));
  EXPECT_TRUE(IsNan(Sin(Limits::quiet_NaN())));
  for (const Real80 x : {Limits::max(), -Limits::max(), Limits::min(), Limits::denorm_min(), Real80(1e4000L)}) {
    EXPECT_TRUE(SameReal80(Sin(x), ReferenceSin(x))) << Hex(x);
    EXPECT_TRUE(SameReal80(Cos(x), ReferenceCos(x))) << Hex(x);
  }
}

}  // namespace
}  // namespace quadrix

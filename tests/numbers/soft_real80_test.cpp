// SPDX-License-Identifier: GPL-3.0-or-later
// The software Real80 against the x87, bit for bit, on random operands of
// every class: normals over the whole exponent range, subnormals, signed
// zeros, infinities, quiet and signalling NaNs, values at the limits, short
// significands (exact ties in products) and pairs of nearby exponents
// (carries, cancellation and ties in sums).
//
// Each operation runs 10^6 seeded cases; QUADRIX_SOFT_REAL80_ROUNDS=N runs N
// times as many, each round from its own seed, for a long check by hand:
//   QUADRIX_SOFT_REAL80_ROUNDS=100 build/release/quadrix_numbers_tests --gtest_filter='*SoftReal80*'

#include "numbers/soft_real80.h"
#include "numbers/x87_scale.h"
#include "support/x87_encoding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#if defined(__x86_64__)

namespace quadrix {
namespace {

constexpr int kCasesPerRound = 1'000'000;

int Rounds() {
  const char* text = std::getenv("QUADRIX_SOFT_REAL80_ROUNDS");
  const int rounds = text != nullptr ? std::atoi(text) : 1;
  return rounds > 0 ? rounds : 1;
}

using testing::FromX87;
using testing::ToX87;

std::string Bits(SoftReal80 x) {
  char text[32];
  std::snprintf(text, sizeof text, "%04X:%016llX", x.SignExponent(), static_cast<unsigned long long>(x.Significand()));
  return text;
}

bool SameBits(SoftReal80 a, SoftReal80 b) { return a.SignExponent() == b.SignExponent() && a.Significand() == b.Significand(); }

// The x87's own scaling, and glibc's ldexpl where that is the C library:
// the program scales by the first, which gives what the second does.
bool ScalesAsTheX87(SoftReal80 a, int n) {
  const long double x = ToX87(a);
  const SoftReal80 soft = SoftReal80::Ldexp(a, n);
#ifdef __GLIBC__
  if (!SameBits(soft, FromX87(std::ldexp(x, n)))) return false;
#endif
  return SameBits(soft, FromX87(X87Ldexp(x, n)));
}

class Operands {
 public:
  explicit Operands(std::uint64_t seed) : random_(seed) {}

  // One operand; `other` lets the second lie near the first.
  SoftReal80 Next(SoftReal80 other = SoftReal80(1)) {
    const std::uint16_t sign = Bit() ? SoftReal80::kSignBit : 0;
    const int otherExponent = other.BiasedExponent();
    switch (Below(12)) {
      case 0:
      case 1:  // any normal
        return Make(sign, 1 + Below(32766), NormalSignificand());
      case 2:  // moderate
        return Make(sign, 16383 - 80 + Below(160), NormalSignificand());
      case 3:  // subnormal, of any length
        return Make(sign, 0, random_() >> (1 + Below(63)));
      case 4:
        return Make(sign, 0, 0);
      case 5:
        return Make(sign, 0x7FFF, SoftReal80::kIntegerBit);
      case 6: {  // NaN, quiet or signalling, with a payload
        std::uint64_t payload = random_() >> (2 + Below(62));
        if (payload == 0) payload = 1;
        return Make(sign, 0x7FFF, SoftReal80::kIntegerBit | (Bit() ? SoftReal80::kQuietBit : 0) | payload);
      }
      case 7:  // at the top and bottom of the normal range
        return Make(sign, Bit() ? 32766 - Below(3) : 1 + Below(3), NormalSignificand());
      case 8:  // a short significand: products and quotients with ties
        return Make(sign, 16383 - 40 + Below(80), SoftReal80::kIntegerBit | ((random_() >> 1) & ~((~0ull) >> (1 + Below(40)))));
      default: {  // near the other operand's exponent
        const int exponent = otherExponent + static_cast<int>(Below(141)) - 70;
        if (exponent < 1 || exponent > 32766) return Make(sign, 16383, NormalSignificand());
        return Make(sign, exponent, NormalSignificand());
      }
    }
  }

  std::uint64_t Raw() { return random_(); }
  unsigned Below(unsigned n) { return static_cast<unsigned>(random_() % n); }

 private:
  bool Bit() { return (random_() & 1) != 0; }
  std::uint64_t NormalSignificand() {
    switch (Below(6)) {
      case 0:
        return SoftReal80::kIntegerBit;  // a power of two
      case 1:
        return ~std::uint64_t{0};  // all ones: carries
      case 2:
        return SoftReal80::kIntegerBit | (random_() >> (1 + Below(63)));  // few low bits
      default:
        return SoftReal80::kIntegerBit | random_();
    }
  }
  static SoftReal80 Make(std::uint16_t sign, unsigned exponent, std::uint64_t sig) {
    if (exponent != 0 && exponent != 0x7FFF) sig |= SoftReal80::kIntegerBit;
    return SoftReal80::FromBits(static_cast<std::uint16_t>(sign | exponent), sig);
  }

  std::mt19937_64 random_;
};

struct BinaryCase {
  const char* name;
  std::function<SoftReal80(SoftReal80, SoftReal80)> soft;
  std::function<long double(long double, long double)> x87;
};

// Keeps the x87 results in memory, so that each is rounded exactly once.
long double Stored(long double x) {
  volatile long double kept = x;
  return kept;
}

const BinaryCase kBinaryCases[] = {
    {"Add", [](SoftReal80 a, SoftReal80 b) { return a + b; }, [](long double a, long double b) { return Stored(a + b); }},
    {"Subtract", [](SoftReal80 a, SoftReal80 b) { return a - b; }, [](long double a, long double b) { return Stored(a - b); }},
    {"Multiply", [](SoftReal80 a, SoftReal80 b) { return a * b; }, [](long double a, long double b) { return Stored(a * b); }},
    {"Divide", [](SoftReal80 a, SoftReal80 b) { return a / b; }, [](long double a, long double b) { return Stored(a / b); }},
};

class SoftReal80BinaryTest : public ::testing::TestWithParam<BinaryCase> {};

TEST_P(SoftReal80BinaryTest, AgreesWithTheX87BitForBit) {
  const BinaryCase& op = GetParam();
  for (int round = 0; round < Rounds(); ++round) {
    Operands operands(std::hash<std::string>{}(op.name) + static_cast<std::uint64_t>(round));
    for (int i = 0; i < kCasesPerRound; ++i) {
      const SoftReal80 a = operands.Next();
      const SoftReal80 b = operands.Next(a);
      const SoftReal80 got = op.soft(a, b);
      const SoftReal80 expected = FromX87(op.x87(ToX87(a), ToX87(b)));
      ASSERT_TRUE(SameBits(got, expected)) << op.name << " " << Bits(a) << " " << Bits(b) << ": got " << Bits(got)
                                           << ", x87 " << Bits(expected);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Operations, SoftReal80BinaryTest, ::testing::ValuesIn(kBinaryCases),
                         [](const ::testing::TestParamInfo<BinaryCase>& info) { return std::string(info.param.name); });

// Normal operands at the edges of the inline paths for sums and products:
// where they hand over to the general code (a difference that cancels, a
// result below the normal range or beyond it) and where their rounding has
// the least room (ties, carries, sticky bits at large distances).
TEST(SoftReal80Test, EdgesOfTheFastPathsAgreeWithTheX87) {
  constexpr std::uint64_t kOnes = ~std::uint64_t{0}, kTop = SoftReal80::kIntegerBit;
  const auto r = [](std::uint16_t se, std::uint64_t sig) { return SoftReal80::FromBits(se, sig); };
  const struct {
    char op;
    SoftReal80 a, b;
  } cases[] = {
      {'-', r(0x3FFF, kTop), r(0x3FFE, kOnes)},           // distance 1, cancels to 2^-64
      {'-', r(0x3FFF, kOnes), r(0x3FFE, kTop | 1)},       // distance 1, a tie that stays even
      {'-', r(0x3FFF, kOnes), r(0x3FFE, kTop | 3)},       // the same, rounding up to even
      {'-', r(0x3FFF, kTop), r(0x3FFD, kOnes)},           // distance 2, one place of normalisation
      {'-', r(0x3FFF, kTop), r(0x3FFF - 64, kTop | 1)},   // the fraction alone, exactly
      {'-', r(0x3FFF, kTop), r(0x3FFF - 65, kTop | 1)},   // sticky bit after the borrow
      {'-', r(0x3FFF, kTop), r(0x3FFF - 127, kOnes)},
      {'-', r(0x3FFF, kTop), r(0x3FFF - 128, kTop)},
      {'+', r(0x3FFF, kOnes), r(0x3FFF - 64, kTop)},     // a tie that carries out of 64 bits
      {'+', r(0x3FFF, kOnes), r(0x3FFF, kOnes)},         // carry, then a tie at the new place
      {'+', r(0x7FFE, kOnes), r(0x7FFE - 64, kTop)},     // rounds beyond the largest number
      {'+', r(0x7FFE, kOnes), r(0x7FFE, kTop)},          // carries beyond it
      {'-', r(1, kTop | 1), r(1, kTop)},                  // exactly, into the subnormals
      {'-', r(2, kTop), r(1, kTop | 1)},
      {'-', r(0x8001, kTop), r(0x8001, kTop)},           // x − x is +0 for negative x too
      {'*', r(0x3FFD, kOnes), r(1, kOnes)},              // just below the normal range: rounds as a subnormal
      {'*', r(0x3FFE, kOnes), r(1, kOnes)},              // just inside it
      {'*', r(0x3FFF, 0xC000000000000000), r(0x3FFF, kTop | 1)},  // a tie, to even
      {'*', r(0x3FFF, 0xC000000000000000), r(0x3FFF, kTop | 3)},
      {'*', r(0x7FFE, kOnes), r(0x3FFF, kTop | 1)},      // beyond the largest number
      {'*', r(0xBFFF, kOnes), r(0x3FFF, kOnes)},         // the product's top bit at 127, negative
  };
  for (const auto& c : cases) {
    const long double x = ToX87(c.a), y = ToX87(c.b);
    const SoftReal80 got = c.op == '+' ? c.a + c.b : c.op == '-' ? c.a - c.b : c.a * c.b;
    const long double expected = c.op == '+' ? Stored(x + y) : c.op == '-' ? Stored(x - y) : Stored(x * y);
    EXPECT_TRUE(SameBits(got, FromX87(expected)))
        << Bits(c.a) << " " << c.op << " " << Bits(c.b) << ": got " << Bits(got) << ", x87 " << Bits(FromX87(expected));
  }
}

// Encodings the operations never make, each against every operand class:
// the x87 refuses those with the integer bit clear and a nonzero exponent
// (the real indefinite, unordered, the integer indefinite) and reads a
// pseudo-denormal as its value. A pseudo-zero divisor once trapped.
TEST(SoftReal80Test, EncodingsTheProgramNeverMakesAgreeWithTheX87) {
  constexpr std::uint64_t kTop = SoftReal80::kIntegerBit;
  const auto r = [](std::uint16_t se, std::uint64_t sig) { return SoftReal80::FromBits(se, sig); };
  const SoftReal80 kOdd[] = {
      r(0x3FFF, 0),          r(0xBFFF, 0),          r(0x0001, 0),           // pseudo-zeros
      r(0x4005, 0x1234),     r(0xC000, kTop >> 1),                          // unnormals
      r(0x7FFF, 0),          r(0xFFFF, 0x4000000000000000),                 // pseudo-infinity, pseudo-NaN
      r(0x0000, kTop),       r(0x8000, kTop | 0x5555), r(0x0000, ~0ull),    // pseudo-denormals
  };
  const SoftReal80 kOthers[] = {
      r(0x3FFF, kTop), r(0xC000, kTop | 1), r(0, 0), r(0x8000, 0), r(0, 1), r(0x0001, kTop),
      r(0x7FFF, kTop), r(0xFFFF, kTop | 0x4000000000000001), r(0x7FFF, kTop | 1),
  };
  std::vector<SoftReal80> all(std::begin(kOdd), std::end(kOdd));
  all.insert(all.end(), std::begin(kOthers), std::end(kOthers));
  for (const SoftReal80 a : kOdd) {
    const long double x = ToX87(a);
    ASSERT_TRUE(SameBits(SoftReal80::Sqrt(a), FromX87(Stored(std::sqrt(x))))) << "sqrt " << Bits(a);
    ASSERT_TRUE(SameBits(SoftReal80::Floor(a), FromX87(std::floor(x)))) << "floor " << Bits(a);
    ASSERT_EQ(SoftReal80::RoundHalfEven(a), std::llrintl(x)) << "round " << Bits(a);
    for (const int n : {0, 3, -70, 16400}) {
      ASSERT_TRUE(ScalesAsTheX87(a, n)) << "ldexp " << Bits(a) << " " << n;
    }
    for (const SoftReal80 b : all) {
      for (const bool swapped : {false, true}) {
        const SoftReal80 p = swapped ? b : a, q = swapped ? a : b;
        const long double u = ToX87(p), v = ToX87(q);
        for (const BinaryCase& c : kBinaryCases) {
          ASSERT_TRUE(SameBits(c.soft(p, q), FromX87(c.x87(u, v)))) << Bits(p) << " " << c.name << " " << Bits(q);
        }
        ASSERT_EQ(p == q, u == v) << Bits(p) << " == " << Bits(q);
        ASSERT_EQ(p < q, u < v) << Bits(p) << " < " << Bits(q);
        ASSERT_EQ(p <= q, u <= v) << Bits(p) << " <= " << Bits(q);
      }
    }
  }
}

TEST(SoftReal80Test, ComparisonsAgreeWithTheX87) {
  for (int round = 0; round < Rounds(); ++round) {
    Operands operands(11 + static_cast<std::uint64_t>(round));
    for (int i = 0; i < kCasesPerRound; ++i) {
      const SoftReal80 a = operands.Next();
      const SoftReal80 b = operands.Below(8) == 0 ? a : operands.Next(a);
      const long double x = ToX87(a), y = ToX87(b);
      ASSERT_EQ(a == b, x == y) << Bits(a) << " " << Bits(b);
      ASSERT_EQ(a < b, x < y) << Bits(a) << " " << Bits(b);
      ASSERT_EQ(a <= b, x <= y) << Bits(a) << " " << Bits(b);
      ASSERT_EQ(a > b, x > y) << Bits(a) << " " << Bits(b);
      ASSERT_EQ(a >= b, x >= y) << Bits(a) << " " << Bits(b);
    }
  }
}

TEST(SoftReal80Test, SquareRootFloorAndScalingAgreeWithTheX87) {
  for (int round = 0; round < Rounds(); ++round) {
    Operands operands(12 + static_cast<std::uint64_t>(round));
    for (int i = 0; i < kCasesPerRound; ++i) {
      const SoftReal80 a = operands.Next();
      const long double x = ToX87(a);
      ASSERT_TRUE(SameBits(SoftReal80::Sqrt(a), FromX87(Stored(std::sqrt(x))))) << "sqrt " << Bits(a);
      ASSERT_TRUE(SameBits(SoftReal80::Floor(a), FromX87(std::floor(x)))) << "floor " << Bits(a);
      const int n = static_cast<int>(operands.Below(2 * 33000)) - 33000;
      ASSERT_TRUE(ScalesAsTheX87(a, n)) << "ldexp " << Bits(a) << " " << n;
    }
  }
}

TEST(SoftReal80Test, IntegerConversionsAgreeWithTheX87) {
  for (int round = 0; round < Rounds(); ++round) {
    Operands operands(13 + static_cast<std::uint64_t>(round));
    for (int i = 0; i < kCasesPerRound; ++i) {
      // Rounding to an integer: values around the 64-bit limits, halves and
      // anything at all.
      SoftReal80 a = operands.Next();
      if (operands.Below(2) == 0) {
        const int exponent = 16383 - 2 + static_cast<int>(operands.Below(68));
        a = SoftReal80::FromBits(static_cast<std::uint16_t>((operands.Raw() & 0x8000) | exponent),
                                 SoftReal80::kIntegerBit | (operands.Raw() >> operands.Below(64)));
      }
      ASSERT_EQ(SoftReal80::RoundHalfEven(a), std::llrintl(ToX87(a))) << Bits(a);

      const auto whole = static_cast<long long>(operands.Raw() >> operands.Below(64));
      ASSERT_TRUE(SameBits(SoftReal80(whole), FromX87(static_cast<long double>(whole)))) << whole;
      ASSERT_TRUE(SameBits(SoftReal80(-whole), FromX87(static_cast<long double>(-whole)))) << -whole;
      std::uint64_t bits = operands.Raw();
      if (operands.Below(4) == 0) bits &= 0x800FFFFFFFFFFFFFull;  // double subnormals and zeros
      double d;
      std::memcpy(&d, &bits, sizeof d);
      if (!std::isnan(d)) {  // a signalling double NaN is quietened on loading
        ASSERT_TRUE(SameBits(SoftReal80(d), FromX87(static_cast<long double>(d)))) << bits;
      }
      ASSERT_TRUE(SameBits(FromX87(static_cast<long double>(a)), a) || a.IsNaN()) << Bits(a);
    }
  }
}

// The limits the rest of the program relies on, and the rounding of the
// constructor from long double, which a decimal literal passes through.
TEST(SoftReal80Test, LimitsAndLiteralsAreTheX87s) {
  using Limits = std::numeric_limits<SoftReal80>;
  using X87 = std::numeric_limits<long double>;
  const std::pair<SoftReal80, long double> cases[] = {
      {Limits::max(), X87::max()},
      {Limits::min(), X87::min()},
      {Limits::denorm_min(), X87::denorm_min()},
      {Limits::epsilon(), X87::epsilon()},
      {Limits::infinity(), X87::infinity()},
      {Limits::quiet_NaN(), X87::quiet_NaN()},
      {SoftReal80(0.1L), 0.1L},
      {SoftReal80(0xC.90FDAA22168C235p-1L), 0xC.90FDAA22168C235p-1L},
      {SoftReal80(-1e-4940L), -1e-4940L},
      {SoftReal80(1e4932L), 1e4932L},
      {SoftReal80(-0.0L), -0.0L},
  };
  for (const auto& [soft, x87] : cases) EXPECT_TRUE(SameBits(soft, FromX87(x87))) << Bits(soft);
}

}  // namespace
}  // namespace quadrix

#endif  // __x86_64__

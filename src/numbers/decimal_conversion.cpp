// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/decimal_conversion.h"

#include <cmath>
#include <cstdint>

#include "numbers/real80_bits.h"
#include "numbers/big_unsigned.h"

namespace quadrix {
namespace {

// Bits kept before the final rounding: 64, one to round on, one spare.
constexpr int kQuotientBits = 66;

// Rounds a value known as significand × 2^weight plus a remainder below its
// last bit (`inexact`): the remainder becomes a sticky last bit.
Real80 RoundedWithSticky(bool negative, long long weight, unsigned __int128 significand, bool inexact) {
  return FromSoft(SoftReal80::Rounded(negative, weight - 1, (significand << 1) | (inexact ? 1 : 0)));
}

}  // namespace

Real80 DecimalToReal80(bool negative, std::string_view digits, long exponent) {
  BigUnsigned n = BigUnsigned::FromDecimalDigits(digits);
  if (n.IsZero()) return negative ? -Real80(0) : Real80(0);
  // 10^e = 5^e × 2^e: the twos go into the binary exponent.
  if (exponent >= 0) {
    n.MultiplyByPowerOfFive(static_cast<int>(exponent));
    const int drop = n.BitLength() > kQuotientBits ? n.BitLength() - kQuotientBits : 0;
    return RoundedWithSticky(negative, drop + exponent, n.BitsFrom(drop), n.AnyBitBelow(drop));
  }
  // n / 5^-e, scaled by 2^shift so that the quotient has 66 or 67 bits.
  BigUnsigned divisor(1);
  divisor.MultiplyByPowerOfFive(static_cast<int>(-exponent));
  const int shift = kQuotientBits + divisor.BitLength() - n.BitLength();
  if (shift >= 0) {
    n.ShiftLeft(shift);
  } else {
    divisor.ShiftLeft(-shift);
  }
  const unsigned __int128 quotient = n.DivideLeavingRemainder(divisor);
  return RoundedWithSticky(negative, exponent - shift, quotient, !n.IsZero());
}

DecimalDigits SignificantDecimalDigits(Real80 x, int count) {
  DecimalDigits result;
  const Real80Bits bits = ToBits(x);
  if (bits.significand == 0) {
    result.digits.assign(static_cast<std::size_t>(count), '0');
    return result;
  }
  std::uint64_t lowest = 1;  // 10^(count − 1)
  for (int i = 1; i < count; ++i) lowest *= 10;
  const std::uint64_t highest = lowest * 10;

  const int weight = bits.Weight();
  const int bitLength = 64 - __builtin_clzll(bits.significand);
  // ⌊log10 |x|⌋ or one less: 2^(weight + bitLength − 1) ≤ |x| < twice that.
  int exponent = static_cast<int>(std::floor((weight + bitLength - 1) * 0.30102999566398120));
  for (;;) {
    // |x| / 10^scale = significand × 2^(weight − scale) / 5^scale.
    const int scale = exponent - count + 1;
    BigUnsigned numerator(bits.significand), denominator(1);
    if (scale >= 0) {
      denominator.MultiplyByPowerOfFive(scale);
    } else {
      numerator.MultiplyByPowerOfFive(-scale);
    }
    if (weight - scale >= 0) {
      numerator.ShiftLeft(weight - scale);
    } else {
      denominator.ShiftLeft(scale - weight);
    }
    auto quotient = static_cast<std::uint64_t>(numerator.DivideLeavingRemainder(denominator));
    if (quotient < lowest) {
      --exponent;
      continue;
    }
    // Round to nearest, ties to even, on the remainder against half the
    // denominator; a quotient with one digit too many rounds on its last.
    bool above, tie;
    if (quotient >= highest) {
      const std::uint64_t last = quotient % 10;
      quotient /= 10;
      ++exponent;
      above = last > 5 || (last == 5 && !numerator.IsZero());
      tie = last == 5 && numerator.IsZero();
    } else {
      numerator.ShiftLeft(1);
      const int half = Compare(numerator, denominator);
      above = half > 0;
      tie = half == 0;
    }
    if (above || (tie && (quotient & 1) != 0)) ++quotient;
    if (quotient == highest) {
      quotient = lowest;
      ++exponent;
    }
    result.digits = std::to_string(quotient);
    result.exponent = exponent;
    return result;
  }
}

}  // namespace quadrix

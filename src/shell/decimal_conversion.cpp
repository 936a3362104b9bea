#include "shell/decimal_conversion.h"

#include <cmath>
#include <cstdint>

#include "platform/real80_bits.h"
#include "shell/big_unsigned.h"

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
  if (exponent >= 0) {
    n.MultiplyByPowerOfTen(static_cast<int>(exponent));
    const int drop = n.BitLength() > kQuotientBits ? n.BitLength() - kQuotientBits : 0;
    return RoundedWithSticky(negative, drop, n.BitsFrom(drop), n.AnyBitBelow(drop));
  }
  // n / 10^-exponent, scaled by 2^shift so that the quotient has 66 or 67 bits.
  BigUnsigned divisor(1);
  divisor.MultiplyByPowerOfTen(static_cast<int>(-exponent));
  const int shift = kQuotientBits + divisor.BitLength() - n.BitLength();
  if (shift >= 0) {
    n.ShiftLeft(shift);
  } else {
    divisor.ShiftLeft(-shift);
  }
  const unsigned __int128 quotient = n.DivideLeavingRemainder(divisor);
  return RoundedWithSticky(negative, -shift, quotient, !n.IsZero());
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
  // A first guess of ⌊log10 |x|⌋, corrected below.
  int exponent = static_cast<int>(std::floor((weight + bitLength - 1) * 0.30102999566398120));
  for (;;) {
    // |x| / 10^(exponent − count + 1) = numerator / denominator.
    const int scale = exponent - count + 1;
    BigUnsigned numerator(bits.significand), denominator(1);
    if (weight >= 0) {
      numerator.ShiftLeft(weight);
    } else {
      denominator.ShiftLeft(-weight);
    }
    if (scale >= 0) {
      denominator.MultiplyByPowerOfTen(scale);
    } else {
      numerator.MultiplyByPowerOfTen(-scale);
    }
    const auto quotient = static_cast<std::uint64_t>(numerator.DivideLeavingRemainder(denominator));
    if (quotient >= highest) {
      ++exponent;
      continue;
    }
    if (quotient < lowest) {
      --exponent;
      continue;
    }
    // The remainder against half the denominator: to nearest, ties to even.
    numerator.ShiftLeft(1);
    const int half = Compare(numerator, denominator);
    std::uint64_t digits = quotient;
    if (half > 0 || (half == 0 && (quotient & 1) != 0)) ++digits;
    if (digits == highest) {
      digits = lowest;
      ++exponent;
    }
    result.digits = std::to_string(digits);
    result.exponent = exponent;
    return result;
  }
}

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/real.h"

#include <cmath>
#include <cstdio>

namespace quadrix {

Real80 Real48::ToReal80() const {
  const int exponent = bytes[0];
  if (exponent == 0) return 0;
  std::uint64_t field = 0;
  // From byte 5 down, so that the byte with the sign ends up on top.
  for (int i = 5; i >= 1; --i) field = (field << 8) | bytes[i];
  const bool negative = (field >> 39) & 1;
  const std::uint64_t fraction = field & ((std::uint64_t{1} << 39) - 1);
  const std::uint64_t significand = (std::uint64_t{1} << 39) | fraction;  // 1.fraction × 2^39
  // 80 00 00 00 00 00 gives 2^39 × 2^(128 − 129 − 39) = 0.5.
  const Real80 value = Ldexp(static_cast<Real80>(significand), exponent - 129 - 39);
  return negative ? -value : value;
}

#if !QUADRIX_REAL80_IS_X87
Real80 NextAfter(Real80 x, Real80 toward) {
  if (IsNan(x) || IsNan(toward)) return x + toward;
  if (x == toward) return toward;
  // The smallest subnormal, with the sign of the direction.
  if (x == 0) return toward > 0 ? SoftReal80::FromBits(0, 1) : SoftReal80::FromBits(SoftReal80::kSignBit, 1);
  // Away from zero is one step up in the encoding, towards zero one down;
  // the steps carry between significand and exponent.
  const bool away = (toward > x) != SignBit(x);
  std::uint16_t se = x.SignExponent();
  std::uint64_t sig = x.Significand();
  const int biased = se & SoftReal80::kExponentMask;
  if (away) {
    // An all-ones significand wraps to 0: the next value is the power of two above. From the
    // largest finite value this gives the encoding of infinity.
    if (++sig == 0) {
      sig = SoftReal80::kIntegerBit;
      ++se;
    } else if (biased == 0 && sig == SoftReal80::kIntegerBit) {
      ++se;  // the largest subnormal becomes the smallest normal
    }
  } else if (sig == SoftReal80::kIntegerBit && biased > 0) {
    // Below a power of two the significand is all ones, one exponent lower; below the smallest
    // normal it is the largest subnormal, without the integer bit.
    --se;
    sig = biased == 1 ? SoftReal80::kIntegerBit - 1 : ~std::uint64_t{0};
  } else {
    // The smallest subnormal becomes a zero that keeps its sign.
    --sig;
  }
  return SoftReal80::FromBits(se, sig);
}
#endif

std::string Real48::ToString() const {
  // Twelve hex digits, five spaces and the terminating null make 18.
  char text[3 * 6];
  std::snprintf(text, sizeof text, "%02X %02X %02X %02X %02X %02X", bytes[0], bytes[1], bytes[2],
                bytes[3], bytes[4], bytes[5]);
  return text;
}

}  // namespace quadrix

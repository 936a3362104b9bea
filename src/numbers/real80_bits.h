// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The encoding of a Real80, the same for the x87 type and the software one:
// the sign and 15-bit biased exponent, and the 64-bit significand with its
// integer bit. The sine, cosine and decimal conversions work on these.

#include <cstdint>
#include <cstring>

#include "numbers/real.h"
#include "numbers/soft_real80.h"

namespace quadrix {

struct Real80Bits {
  std::uint16_t signExponent = 0;
  std::uint64_t significand = 0;

  static constexpr int kBias = 16383;
  bool Negative() const { return (signExponent & 0x8000) != 0; }
  int BiasedExponent() const { return signExponent & 0x7FFF; }
  // The weight of the significand's last bit: value = significand × 2^weight.
  int Weight() const { return (BiasedExponent() == 0 ? 1 : BiasedExponent()) - kBias - 63; }
};

inline Real80Bits ToBits(Real80 x) {
#if QUADRIX_REAL80_IS_X87
  unsigned char bytes[sizeof x];
  std::memcpy(bytes, &x, sizeof x);
  Real80Bits bits;
  std::memcpy(&bits.significand, bytes, 8);
  std::memcpy(&bits.signExponent, bytes + 8, 2);
  return bits;
#else
  return {x.SignExponent(), x.Significand()};
#endif
}

inline Real80 FromBits(Real80Bits bits) {
#if QUADRIX_REAL80_IS_X87
  unsigned char bytes[sizeof(Real80)] = {};
  std::memcpy(bytes, &bits.significand, 8);
  std::memcpy(bytes + 8, &bits.signExponent, 2);
  Real80 x;
  std::memcpy(&x, bytes, sizeof x);
  return x;
#else
  return SoftReal80::FromBits(bits.signExponent, bits.significand);
#endif
}

// The same value in the build's Real80 (the software type's rounding is the
// x87's, so the program can use it wherever it builds a value from bits).
inline Real80 FromSoft(SoftReal80 x) { return FromBits({x.SignExponent(), x.Significand()}); }

}  // namespace quadrix

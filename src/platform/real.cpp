/*
 * Widens the six-byte real by gathering its 40-bit field into an integer, restoring the implied
 * leading one and scaling by a power of two.
 */
#include "platform/real.h"

#include <cmath>
#include <cstdio>

namespace quadrix {

Real80 Real48::ToReal80() const {
  const int exponent = bytes[0];
  if (exponent == 0) return 0.0L;
  std::uint64_t field = 0;
  for (int i = 5; i >= 1; --i) field = (field << 8) | bytes[i];
  const bool negative = (field >> 39) & 1;
  const std::uint64_t fraction = field & ((std::uint64_t{1} << 39) - 1);
  const std::uint64_t significand = (std::uint64_t{1} << 39) | fraction;  // 1.fraction × 2^39
  // Exponent byte 129 with a zero field gives 2^39 scaled by 2^-39, which is 1.0.
  const Real80 value = std::ldexp(static_cast<Real80>(significand), exponent - 129 - 39);
  return negative ? -value : value;
}

std::string Real48::ToString() const {
  char text[3 * 6];
  std::snprintf(text, sizeof text, "%02X %02X %02X %02X %02X %02X", bytes[0], bytes[1], bytes[2],
                bytes[3], bytes[4], bytes[5]);
  return text;
}

}  // namespace quadrix

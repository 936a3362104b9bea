// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The number types of the emulated PC.
//
// Real80 is the x87 80-bit extended real: on x86-64 with GCC or Clang that is
// `long double`, elsewhere the software type of the same format. Every number
// the program reads or computes is one, and every build computes the same
// bits. Use the functions below, not <cmath>, on Real80.
// Real48 is the six-byte real in which the plotter's step table is stored;
// it widens to Real80 without loss.

#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>

// The x87 type is used where the compiler has it; QUADRIX_SOFT_REAL80 forces
// the software type there too, so that it can be checked against the x87.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__)) && !defined(QUADRIX_SOFT_REAL80)
#define QUADRIX_REAL80_IS_X87 1
#include "numbers/x87_scale.h"
#else
#include "numbers/soft_real80.h"
#endif

namespace quadrix {

#if QUADRIX_REAL80_IS_X87
using Real80 = long double;
static_assert(LDBL_MANT_DIG == 64, "Real80 must be the x87 80-bit extended type");
static_assert(LDBL_MAX_EXP == 16384, "Real80 must have a 15-bit exponent");

inline Real80 Sqrt(Real80 x) { return std::sqrt(x); }
inline Real80 Fabs(Real80 x) { return std::fabs(x); }
inline Real80 Floor(Real80 x) { return std::floor(x); }
inline Real80 Ldexp(Real80 x, int n) { return X87Ldexp(x, n); }
inline Real80 NextAfter(Real80 x, Real80 toward) { return std::nextafter(x, toward); }
inline bool IsNan(Real80 x) { return std::isnan(x); }
inline bool IsInf(Real80 x) { return std::isinf(x); }
inline bool IsFinite(Real80 x) { return std::isfinite(x); }
inline bool SignBit(Real80 x) { return std::signbit(x); }

// Round to the nearest integer, a half to the even neighbour: the x87's FISTP
// in its default round-to-nearest mode. A value beyond the 64-bit range gives
// the x87's integer indefinite; callers test the range first. Inline, since
// the plotter rounds twice per point and a library call would spill the x87
// registers.
inline long long RoundHalfEven(Real80 x) {
  long long rounded;
  // FISTP pops the value off the x87 stack, hence the clobber.
  asm("fistpll %0" : "=m"(rounded) : "t"(x) : "st");
  return rounded;
}
#else
using Real80 = SoftReal80;

inline constexpr Real80 Sqrt(Real80 x) { return SoftReal80::Sqrt(x); }
inline constexpr Real80 Fabs(Real80 x) { return x.Abs(); }
inline constexpr Real80 Floor(Real80 x) { return SoftReal80::Floor(x); }
inline constexpr Real80 Ldexp(Real80 x, int n) { return SoftReal80::Ldexp(x, n); }
Real80 NextAfter(Real80 x, Real80 toward);
inline constexpr bool IsNan(Real80 x) { return x.IsNaN(); }
inline constexpr bool IsInf(Real80 x) { return x.IsInf(); }
inline constexpr bool IsFinite(Real80 x) { return !x.IsNaN() && !x.IsInf(); }
inline constexpr bool SignBit(Real80 x) { return x.SignBit(); }
// The x87's FISTP: to the nearest integer, a half to the even neighbour;
// beyond the 64-bit range the integer indefinite.
inline constexpr long long RoundHalfEven(Real80 x) { return SoftReal80::RoundHalfEven(x); }
#endif

// Six bytes in memory order: byte 0 the exponent (bias 129, 0 means the value
// 0), bytes 1..5 a little-endian 40-bit field whose top bit is the sign and
// whose other 39 bits are the fraction.
struct Real48 {
  std::array<std::uint8_t, 6> bytes{};

  // Exact: a 40-bit significand and an 8-bit exponent fit Real80's 64 and 15.
  Real80 ToReal80() const;
  bool operator==(const Real48&) const = default;
  std::string ToString() const;  // "7A 71 3D 0A D7 23"
};

}  // namespace quadrix

#pragma once
// The number types of the emulated PC.
//
// Real80 is the x87 80-bit extended real: on x86-64 Linux with GCC that is
// `long double`. Every number the program reads or computes is one.
// Real48 is the six-byte real in which the plotter's step table is stored;
// it widens to Real80 without loss.

#include <array>
#include <cfloat>
#include <cstdint>
#include <string>

namespace quadrix {

using Real80 = long double;
static_assert(LDBL_MANT_DIG == 64, "Real80 must be the x87 80-bit extended type");
static_assert(LDBL_MAX_EXP == 16384, "Real80 must have a 15-bit exponent");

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

}  // namespace quadrix

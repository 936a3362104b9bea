// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// x times 2^n on the x87, by its FSCALE: exact unless the result over- or
// underflows, and the same whatever the C library. A signalling NaN comes
// back quiet and a pseudo-infinity or other unsupported encoding as the
// default NaN, as glibc's ldexpl gives them; MinGW's hands both back
// unchanged. x86-64 only.

namespace quadrix {

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
inline long double X87Ldexp(long double x, int n) {
  long double scaled;
  // FSCALE leaves the scale in ST(1); the compiler pops it afterwards.
  asm("fscale" : "=t"(scaled) : "0"(x), "u"(static_cast<long double>(n)));
  return scaled;
}
#endif

}  // namespace quadrix

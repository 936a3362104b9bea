#pragma once
// RoundHalfEven without the library call, for the plotter's two roundings per
// point: the same FISTP, with the x87 in its default round-to-nearest mode, a
// half to the even neighbour. A value beyond the 64-bit range gives the x87's
// integer indefinite, as RoundHalfEven does.

#include "platform/real.h"

namespace quadrix {

inline long long RoundHalfEvenInline(Real80 value) {
  long long rounded;
  // FISTP pops the value off the x87 stack, hence the clobber.
  asm("fistpll %0" : "=m"(rounded) : "t"(value) : "st");
  return rounded;
}

}  // namespace quadrix

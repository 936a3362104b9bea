// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// MPFR as the reference for the number code: Real80 in MPFR's terms is a
// 64-bit significand with MPFR exponents from −16444 (the smallest
// subnormal, 2^-16445) to 16384. Values pass by their bits, so this works
// the same with the x87 type and the software one.

// <cstdint> first: mpfr.h declares its uintmax_t functions (mpfr_set_uj_2exp,
// mpfr_get_uj) only after it. A 64-bit significand goes through those, since
// unsigned long has 32 bits on Windows.
#include <cstdint>
#include <mpfr.h>

#include "numbers/real.h"

namespace quadrix::testing {

// Sets MPFR's exponent range to Real80's while it lives.
class Real80Range {
 public:
  Real80Range();
  ~Real80Range();
  Real80Range(const Real80Range&) = delete;
  Real80Range& operator=(const Real80Range&) = delete;

 private:
  mpfr_exp_t savedMin_, savedMax_;
};

// Exact: x has 64 bits.
void SetMpfr(mpfr_ptr target, Real80 x);
// Rounds `value`, whose rounding so far is `inexact` (MPFR's ternary value),
// into Real80's range with subnormals, and returns it as a Real80. Needs a
// Real80Range and a 64-bit `value`.
Real80 RoundedToReal80(mpfr_ptr value, int inexact);

// The correctly rounded sine and cosine.
Real80 ReferenceSin(Real80 x);
Real80 ReferenceCos(Real80 x);

// Whether a and b have the same bits (NaNs: both NaN).
bool SameReal80(Real80 a, Real80 b);

}  // namespace quadrix::testing

// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/mpfr_real80.h"

#include <limits>

#include "numbers/real80_bits.h"

namespace quadrix::testing {

// Puts a Real80 through MPFR and back to give reference sines and cosines. Reference() narrows
// MPFR's exponent range for its own duration, loads x by its bits, calls the MPFR function in
// place at 64 bits and hands the value with its ternary result to RoundedToReal80(). The
// constructor and destructor save and restore MPFR's range, so a range object has to outlive the
// arithmetic that depends on it.
Real80Range::Real80Range() : savedMin_(mpfr_get_emin()), savedMax_(mpfr_get_emax()) {
  mpfr_set_emin(-16444);
  mpfr_set_emax(16384);
}

Real80Range::~Real80Range() {
  mpfr_set_emin(savedMin_);
  mpfr_set_emax(savedMax_);
}

void SetMpfr(mpfr_ptr target, Real80 x) {
  const Real80Bits bits = ToBits(x);
  if (IsNan(x)) {
    mpfr_set_nan(target);
  } else if (IsInf(x)) {
    mpfr_set_inf(target, bits.Negative() ? -1 : 1);
  } else {
    mpfr_set_uj_2exp(target, bits.significand, bits.Weight(), MPFR_RNDN);  // exact
    if (bits.Negative()) mpfr_neg(target, target, MPFR_RNDN);
    if (mpfr_zero_p(target) && bits.Negative()) mpfr_setsign(target, target, 1, MPFR_RNDN);
  }
}

Real80 RoundedToReal80(mpfr_ptr value, int inexact) {
  // Order matters: the range check comes first and its updated ternary value goes to
  // mpfr_subnormalize, which needs it to avoid rounding twice.
  inexact = mpfr_check_range(value, inexact, MPFR_RNDN);
  mpfr_subnormalize(value, inexact, MPFR_RNDN);
  if (mpfr_nan_p(value)) return std::numeric_limits<Real80>::quiet_NaN();
  const bool negative = mpfr_signbit(value) != 0;
  if (mpfr_inf_p(value)) return negative ? -std::numeric_limits<Real80>::infinity() : std::numeric_limits<Real80>::infinity();
  if (mpfr_zero_p(value)) return negative ? -Real80(0) : Real80(0);
  // value = 0.1b…b × 2^e: its 64 bits as an integer times 2^(e − 64).
  const mpfr_exp_t exponent = mpfr_get_exp(value);
  mpfr_t scaled;
  mpfr_init2(scaled, 64);
  mpfr_abs(scaled, value, MPFR_RNDN);
  // For value 1, MPFR's exponent is 1, so the scale is 2^63 and the significand 2^63; Ldexp by 1 −
  // 64 = −63 gives 1 again.
  mpfr_mul_2si(scaled, scaled, 64 - exponent, MPFR_RNDN);  // exact
  const std::uintmax_t significand = mpfr_get_uj(scaled, MPFR_RNDN);
  mpfr_clear(scaled);
  const Real80 magnitude = Ldexp(Real80(significand), static_cast<int>(exponent - 64));
  return negative ? -magnitude : magnitude;
}

namespace {

Real80 Reference(Real80 x, int (*function)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t)) {
  Real80Range range;
  mpfr_t value;
  mpfr_init2(value, 64);
  SetMpfr(value, x);
  const int inexact = function(value, value, MPFR_RNDN);
  const Real80 result = RoundedToReal80(value, inexact);
  mpfr_clear(value);
  return result;
}

}  // namespace

Real80 ReferenceSin(Real80 x) { return Reference(x, mpfr_sin); }
Real80 ReferenceCos(Real80 x) { return Reference(x, mpfr_cos); }

bool SameReal80(Real80 a, Real80 b) {
  if (IsNan(a) || IsNan(b)) return IsNan(a) && IsNan(b);
  const Real80Bits x = ToBits(a), y = ToBits(b);
  // Bits are compared, not values, so +0 and −0 differ here.
  return x.signExponent == y.signExponent && x.significand == y.significand;
}

}  // namespace quadrix::testing

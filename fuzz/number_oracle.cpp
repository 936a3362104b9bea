// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz/number_oracle.h"
#include "shell/parse_real.h"

#include <mpfr.h>

#include <optional>
#include <string>

namespace quadrix::fuzz {
namespace {

constexpr std::size_t kMaxToken = 64;
constexpr int kExponentBound = 4999;  // magnitudes from here on are rejected

// Real80 in MPFR's terms (significand in [0.5, 1)): 64 bits, largest
// exponent 16384, smallest subnormal 2^-16445 = 0.5 · 2^-16444.
constexpr mpfr_prec_t kPrecision = 64;
constexpr mpfr_exp_t kMinExponent = -16444;
constexpr mpfr_exp_t kMaxExponent = 16384;

bool Digit(char c) { return c >= '0' && c <= '9'; }

// The decimal number a token stands for, as significand digits and a
// power of ten, or nothing when the token is not in the accepted form.
struct Decimal {
  bool negative = false;
  std::string digits;  // may be empty: the value 0
  long exponent = 0;
};

bool Recognise(std::string_view token, Decimal& out) {
  enum State { kStart, kSign, kWhole, kPoint, kFraction, kE, kExponentSign, kExponent };
  State state = kStart;
  bool negativeExponent = false;
  long exponent = 0;
  long fractionDigits = 0;
  for (const char c : token) {
    switch (state) {
      case kStart:
        if (c == '+' || c == '-') {
          out.negative = c == '-';
          state = kSign;
          continue;
        }
        [[fallthrough]];
      case kSign:
        if (Digit(c)) {
          out.digits += c;
          state = kWhole;
        } else if (c == '.' || c == ',') {  // the decimal comma stands for the point
          state = kPoint;
        } else {
          return false;
        }
        break;
      case kWhole:
        if (Digit(c)) {
          out.digits += c;
        } else if (c == '.' || c == ',') {  // the decimal comma stands for the point
          state = kPoint;
        } else if (c == 'e' || c == 'E') {
          state = kE;
        } else {
          return false;
        }
        break;
      case kPoint:
      case kFraction:
        if (Digit(c)) {
          out.digits += c;
          ++fractionDigits;
          state = kFraction;
        } else if (c == 'e' || c == 'E') {
          state = kE;
        } else {
          return false;
        }
        break;
      case kE:
        if (c == '+' || c == '-') {
          negativeExponent = c == '-';
          state = kExponentSign;
          continue;
        }
        [[fallthrough]];
      case kExponentSign:
      case kExponent:
        if (!Digit(c)) return false;
        exponent = exponent * 10 + (c - '0');
        if (exponent >= kExponentBound) return false;
        state = kExponent;
        break;
    }
  }
  if (state == kStart || state == kSign || state == kE || state == kExponentSign) return false;
  out.exponent = (negativeExponent ? -exponent : exponent) - fractionDigits;
  return true;
}

// The decimal rounded to Real80 by MPFR, or nothing on overflow.
std::optional<Real80> RoundToReal80(const Decimal& decimal) {
  if (decimal.digits.find_first_not_of('0') == std::string::npos) return decimal.negative ? -0.0L : 0.0L;
  const std::string text =
      (decimal.negative ? "-" : "") + decimal.digits + "e" + std::to_string(decimal.exponent);

  const mpfr_exp_t savedMin = mpfr_get_emin();
  const mpfr_exp_t savedMax = mpfr_get_emax();
  mpfr_set_emin(kMinExponent);
  mpfr_set_emax(kMaxExponent);
  mpfr_t x;
  mpfr_init2(x, kPrecision);
  int inexact = mpfr_strtofr(x, text.c_str(), nullptr, 10, MPFR_RNDN);
  inexact = mpfr_check_range(x, inexact, MPFR_RNDN);
  mpfr_subnormalize(x, inexact, MPFR_RNDN);
  std::optional<Real80> value;
  if (!mpfr_inf_p(x)) value = mpfr_get_ld(x, MPFR_RNDN);  // exact: x is a Real80 now
  mpfr_clear(x);
  mpfr_set_emin(savedMin);
  mpfr_set_emax(savedMax);
  return value;
}

}  // namespace

ParsedLine ReferenceParse(std::string_view line) {
  std::size_t start = 0;
  while (start < line.size() && static_cast<unsigned char>(line[start]) <= ' ') ++start;
  if (start == line.size()) return {ParseOutcome::kEmpty, 0};
  std::size_t end = start;
  while (end < line.size() && end - start < kMaxToken && static_cast<unsigned char>(line[end]) > ' ') ++end;

  Decimal decimal;
  if (!Recognise(line.substr(start, end - start), decimal)) return {ParseOutcome::kRejected, 0};
  const std::optional<Real80> value = RoundToReal80(decimal);
  if (!value) return {ParseOutcome::kRejected, 0};
  return {ParseOutcome::kNumber, *value};
}

}  // namespace quadrix::fuzz

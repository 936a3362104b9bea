// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/format_real.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "shell/console_helpers.h"
#include "numbers/decimal_conversion.h"

namespace quadrix {
namespace {

constexpr int kSignificantDigits = 18;
constexpr int kMaxDecimals = 18;
constexpr int kScientificFromExponent = 36;

// |x| rounded to 18 significant digits: D1…D18 (D1 not 0 unless x is 0) and
// the decimal exponent E, so that |x| ≈ D1.D2…D18 × 10^E.
using DigitString = DecimalDigits;

// Adds one at digit position k (1-based; 0 is the place before D1) with
// carries to the left and clears the digits after k. A carry past D1 makes
// the string 1 followed by zeros and raises the exponent: 0.005 at 2 decimals
// (k = 0) becomes 0.01, 9.996 (k = 3) becomes 10.00.
void RoundUpAt(DigitString& s, int k) {
  for (int i = k; i < kSignificantDigits; ++i) s.digits[i] = '0';
  int i = k - 1;
  while (i >= 0 && s.digits[i] == '9') s.digits[i--] = '0';
  if (i >= 0) {
    ++s.digits[i];
  } else {
    s.digits.assign(kSignificantDigits, '0');
    s.digits[0] = '1';
    ++s.exponent;
  }
}

std::string Scientific(const DigitString& s, bool negative) {
  std::string text = negative ? "-" : " ";
  text += s.digits[0];
  text += '.';
  text += s.digits.substr(1);
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "E%c%04d", s.exponent < 0 ? '-' : '+', std::abs(s.exponent));
  return text + exponent;
}

}  // namespace

std::string FormatReal(Real80 x, int decimals) {
  if (decimals > kMaxDecimals) decimals = kMaxDecimals;
  if (decimals < 0) decimals = 0;
  if (IsNan(x)) return "NAN";
  if (IsInf(x)) return x > 0 ? "INF" : "-INF";

  const bool negative = SignBit(x);
  DigitString s = SignificantDecimalDigits(x, kSignificantDigits);
  if (s.exponent >= kScientificFromExponent) return Scientific(s, negative);

  const int shown = decimals + s.exponent + 1;  // k: digits of the string that are shown
  if (shown < 0) {
    s.digits.assign(kSignificantDigits, '0');
  } else if (shown < kSignificantDigits) {
    if (s.digits[shown] >= '5') {
      RoundUpAt(s, shown);
    } else {
      for (int i = shown; i < kSignificantDigits; ++i) s.digits[i] = '0';
    }
  }

  // The digit at string position n (1-based); positions outside D1…D18 are 0.
  const auto digitAt = [&](int n) { return n >= 1 && n <= kSignificantDigits ? s.digits[n - 1] : '0'; };

  std::string text = negative ? "-" : "";
  if (s.exponent < 0) {
    text += '0';
  } else {
    for (int n = 1; n <= s.exponent + 1; ++n) text += digitAt(n);
  }
  if (decimals > 0) {
    text += '.';
    for (int n = s.exponent + 2; n <= s.exponent + 1 + decimals; ++n) text += digitAt(n);
  }
  return text;
}

void WriteReal(ShellState& p, Real80 x, int decimals) { p.pc.text.Write(FormatReal(x, decimals)); }

void WriteTerms(ShellState& p, std::initializer_list<Term> terms) {
  for (const Term& term : terms) {
    WriteReal(p, term.value);
    p.pc.text.Write(term.after);
  }
}

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/parse_real.h"

#include <string>

#include "shell/console_helpers.h"
#include "numbers/decimal_conversion.h"

namespace quadrix {
namespace {

constexpr std::size_t kMaxNumberLength = 64;
constexpr long kExponentLimit = 4999;  // magnitudes from here on are rejected

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsDecimalSeparator(char c) { return c == '.' || c == ','; }

}  // namespace

// Accepted form: [+|-] digits [. digits] [(E|e) [+|-] digits], where digits
// may be missing on either side of the point ("." alone is 0) but a sign
// alone is no number. A decimal comma stands for the point, as German users
// write it ("1,5", "-,5").
ParsedLine ParseRealLine(std::string_view line) {
  std::size_t pos = 0;
  while (pos < line.size() && static_cast<unsigned char>(line[pos]) <= ' ') ++pos;
  if (pos == line.size()) return {ParseOutcome::kEmpty, 0};

  std::size_t end = pos;
  while (end < line.size() && static_cast<unsigned char>(line[end]) > ' ' && end - pos < kMaxNumberLength) ++end;
  const std::string_view token = line.substr(pos, end - pos);
  const ParsedLine rejected{ParseOutcome::kRejected, 0};

  std::size_t i = 0;
  bool negative = false;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) negative = token[i++] == '-';
  std::string whole, fraction;
  while (i < token.size() && IsDigit(token[i])) whole += token[i++];
  bool point = false;
  if (i < token.size() && IsDecimalSeparator(token[i])) {
    point = true;
    ++i;
    while (i < token.size() && IsDigit(token[i])) fraction += token[i++];
  }
  if (whole.empty() && fraction.empty() && !point) return rejected;

  long exponent = 0;
  if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) negativeExponent = token[i++] == '-';
    if (i == token.size() || !IsDigit(token[i])) return rejected;
    while (i < token.size() && IsDigit(token[i])) {
      exponent = exponent * 10 + (token[i++] - '0');
      if (exponent >= kExponentLimit) return rejected;
    }
    if (negativeExponent) exponent = -exponent;
  }
  if (i != token.size()) return rejected;

  const Real80 value = DecimalToReal80(negative, whole + fraction, exponent - static_cast<long>(fraction.size()));
  if (IsInf(value)) return rejected;
  return {ParseOutcome::kNumber, value};
}

}  // namespace quadrix

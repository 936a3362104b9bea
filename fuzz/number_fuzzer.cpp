// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes number input: every line must give exactly what the reference
// gives (the nearest Real80 of a number in the accepted form, or a
// rejection, or nothing); a number is always finite. A number read also
// survives the way back: FormatReal writes it in a form that reads again as
// a number close to it.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/number_oracle.h"
#include "shell/format_real.h"
#include "shell/parse_real.h"

namespace {

using quadrix::ParsedLine;
using quadrix::ParseOutcome;
using quadrix::Real80;

const char* Name(ParseOutcome outcome) {
  switch (outcome) {
    case ParseOutcome::kNumber: return "number";
    case ParseOutcome::kEmpty: return "empty";
    case ParseOutcome::kRejected: return "rejected";
  }
  return "?";
}

[[noreturn]] void Fail(std::string_view line, const char* what, const ParsedLine& got, const ParsedLine& want) {
  std::fprintf(stderr, "\n== quadrix number fuzz: %s\nline: \"", what);
  for (const char c : line) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 32 && byte < 127 && byte != '"' && byte != '\\') {
      std::fputc(byte, stderr);
    } else {
      std::fprintf(stderr, "\\x%02x", byte);
    }
  }
  std::fprintf(stderr, "\"\ngot %s %.21Lg, reference %s %.21Lg\n", Name(got.outcome), got.value,
               Name(want.outcome), want.value);
  std::abort();
}

bool SameReal(Real80 a, Real80 b) { return a == b && std::signbit(a) == std::signbit(b); }

// FormatReal at d decimals is off by at most half a unit of its last
// decimal, plus the rounding to 18 significant digits before it.
void CheckWayBack(std::string_view line, Real80 x, int decimals) {
  const std::string text = quadrix::FormatReal(x, decimals);
  const ParsedLine back = quadrix::ParseRealLine(text);
  if (back.outcome != ParseOutcome::kNumber) {
    // The 18 digits of a value next to the largest Real80 may round above it.
    if (std::fabs(x) > 1e4931L) return;
    Fail(line, ("FormatReal wrote \"" + text + "\", which does not read as a number").c_str(), back, {});
  }
  const int shown = decimals > 18 ? 18 : decimals;
  const Real80 bound = 0.5L * std::pow(10.0L, static_cast<Real80>(-shown)) * (1 + 1e-15L) + std::fabs(x) * 2e-17L;
  if (!(std::fabs(back.value - x) <= bound)) {
    Fail(line, ("FormatReal wrote \"" + text + "\", which reads back too far off").c_str(), back,
         {ParseOutcome::kNumber, x});
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  const ParsedLine got = quadrix::ParseRealLine(line);
  const ParsedLine want = quadrix::fuzz::ReferenceParse(line);
  if (got.outcome == ParseOutcome::kNumber && !std::isfinite(got.value)) {
    Fail(line, "a number that is not finite", got, want);
  }
  if (got.outcome != want.outcome) Fail(line, "outcome differs from the reference", got, want);
  if (got.outcome == ParseOutcome::kNumber) {
    if (!SameReal(got.value, want.value)) Fail(line, "value differs from the reference", got, want);
    CheckWayBack(line, got.value, static_cast<int>(size % 21));
  }
  return 0;
}

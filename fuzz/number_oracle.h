// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An independent reference for the number at the start of an input line:
// its own recogniser of the accepted form, and MPFR for the value, rounded
// correctly to the 64-bit significand and 15-bit exponent of Real80
// (subnormals included).

#include <string_view>

#include "shell/parse_real.h"

namespace quadrix::fuzz {

// What ParseRealLine must answer for the line: kEmpty for blanks and
// control characters only; kNumber with the nearest Real80 when the first
// run of characters above the blank (at most 64 of them) has the form
//   [+|-] digits [. digits] [(E|e) [+|-] digits]
// with digits on at least one side of the point or the point itself, an
// exponent of magnitude below 4999, and a value that does not overflow;
// kRejected otherwise.
ParsedLine ReferenceParse(std::string_view line);

}  // namespace quadrix::fuzz

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a number from a line of text.

#include <string_view>

#include "numbers/real.h"

namespace quadrix {

// The number at the start of a line, if the line holds one in the accepted
// form (blanks and control characters before it skipped, the rest dropped).
enum class ParseOutcome { kNumber, kEmpty, kRejected };
struct ParsedLine {
  ParseOutcome outcome = ParseOutcome::kEmpty;
  Real80 value = 0;
};
ParsedLine ParseRealLine(std::string_view line);

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing numbers: the program's one display format, and function rows.

#include <initializer_list>
#include <string>
#include <string_view>

#include "numbers/real.h"
#include "shell/shell_state.h"

namespace quadrix {

// The program's one display format of numbers, d decimals (at most 18).
std::string FormatReal(Real80 x, int decimals);

// Writes FormatReal(x, d) at the cursor in the current colours.
void WriteReal(ShellState& p, Real80 x, int decimals = 2);

// A function row as the forms write it: each number at 2 decimals followed by
// the fixed text that joins it to the next ("x^3 + "). No term is left out,
// a negative one keeps its own minus sign.
struct Term {
  Real80 value;
  std::string_view after;
};
void WriteTerms(ShellState& p, std::initializer_list<Term> terms);

}  // namespace quadrix

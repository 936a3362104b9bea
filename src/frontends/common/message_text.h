// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pieces of the program's one-line messages on stderr: text from outside
// (file names, key scripts) shown with its control characters escaped, and
// the reason an operating-system call failed, in German words.

#include <string>
#include <string_view>

namespace quadrix {

// The text with every control character and every byte that is not valid
// UTF-8 written as an escape (\n, \r, \t, \x1b, \xff), and every format
// character (bidirectional controls, zero-width characters) as \u202e, so
// that it can neither split a message, nor reach the terminal as a command,
// nor show the rest of the line in another order.
std::string Shown(std::string_view text);

// Why a call failed with this errno value: "nicht vorhanden", "keine
// Berechtigung", …, else "Systemfehler Nr. N".
std::string ReasonText(int errorNumber);

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Placing the terminal's cursor: the one sequence that moves it, and whether
// the terminal can place it at all (TERM unset, empty or "dumb", or a
// terminal whose terminfo entry has no cursor addressing, gets a one-line
// message instead of escape codes it would print as text).

#include <optional>
#include <string>

namespace quadrix {

// The message for a terminal the front-end cannot draw on; nothing for one
// it can (a TERM that terminfo does not know is given the benefit of the
// doubt: the front-end's sequences are the common ANSI ones).
[[nodiscard]] std::optional<std::string> CursorAddressingMissing(const char* term);

// Appends the sequence that moves the cursor to a cell (from 0).
void AppendCursorMove(std::string& out, int column, int row);

}  // namespace quadrix

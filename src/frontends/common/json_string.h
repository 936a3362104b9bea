// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A JSON string literal of UTF-8 text, for the screen state the headless
// front-end writes and the screen text the page reads.

#include <string>
#include <string_view>

namespace quadrix {

// Appends the text in quotes, with '"', '\' and control characters escaped.
void AppendJsonString(std::string& out, std::string_view utf8);

}  // namespace quadrix

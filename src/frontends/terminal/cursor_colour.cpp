// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/terminal/cursor_colour.h"

namespace quadrix {

// Answers by exclusion: the console and screen are ruled out by TERM and multiplexer, xterm and
// kitty by program; everything else gets true.
bool SetsCursorColour(TerminalProgram program, Multiplexer multiplexer, const char* term) {
  const std::string_view name = term ? term : "";
  if (name == "linux" || name.starts_with("linux-")) return false;
  if (multiplexer == Multiplexer::kScreen) return false;
  return program != TerminalProgram::kXterm && program != TerminalProgram::kKitty;
}

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/terminal/dynamic_colours.h"

namespace quadrix {

// Picks the terminals whose cursor colour is changed, by ruling out four cases, and builds the
// sequences that put named colours back.
bool SetsCursorColour(TerminalProgram program, Multiplexer multiplexer, const char* term) {
  const std::string_view name = term ? term : "";
  if (name == "linux" || name.starts_with("linux-")) return false;
  if (multiplexer == Multiplexer::kScreen) return false;
  return program != TerminalProgram::kXterm && program != TerminalProgram::kKitty;
}

std::string CursorColourBack(const std::string& named) {
  return named.empty() ? std::string(kResetCursorColour) : "\x1b]12;" + named + "\x07";
}

// Needs a name: unlike CursorColourBack, there is no reset for an empty one.
std::string BackgroundBack(const std::string& named) { return "\x1b]11;" + named + "\x07"; }

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/terminal/cursor_addressing.h"

#include <string_view>

#if QUADRIX_HAVE_TERMINFO
#include <curses.h>
#include <term.h>  // its macros stay in this file
#endif

namespace quadrix {
namespace {

// Decides from the terminal's name whether the cursor can be placed, and builds the sequence that
// places it. An empty or dumb name is turned down first, then terminfo is asked; a failed lookup
// counts as able.
std::string Message(std::string_view term) {
  return "quadrix: dieses Terminal (TERM=" + std::string(term) +
         ") kann den Cursor nicht setzen; bitte ein anderes Terminal oder --frontend=headless verwenden";
}

// Asks terminfo for "cup"; true when the entry is known and lacks it.
bool KnownWithoutCup(const char* term) {
#if QUADRIX_HAVE_TERMINFO
  int error = 0;
  // With an error pointer given, setupterm returns on failure instead of ending the program.
  if (setupterm(const_cast<char*>(term), -1, &error) != OK) return false;
  char* cup = tigetstr(const_cast<char*>("cup"));
  const bool missing = cup == nullptr || cup == reinterpret_cast<char*>(-1);
  // Frees the entry cup points into, so missing is worked out before.
  del_curterm(cur_term);
  return missing;
#else
  (void)term;
  return false;
#endif
}

}  // namespace

std::optional<std::string> CursorAddressingMissing(const char* term) {
  const std::string_view name = term ? term : "";
  if (name.empty() || name == "dumb") return Message(name);
  if (KnownWithoutCup(term)) return Message(name);
  return std::nullopt;
}

// Row goes first and both count from 1: column 4, row 0 gives 1;5.
void AppendCursorMove(std::string& out, int column, int row) {
  out += "\x1b[";
  out += std::to_string(row + 1);
  out += ';';
  out += std::to_string(column + 1);
  out += 'H';
}

}  // namespace quadrix

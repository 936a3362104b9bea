// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/display.h"

#include <unistd.h>

#include <cstdlib>

namespace quadrix {

// Looks for a display in two environment variables, an empty one counting as unset, and asks
// isatty() about both streams.
bool DisplayReachable() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

bool OnATerminal() { return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO); }

}  // namespace quadrix

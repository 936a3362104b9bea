// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/display.h"

#include <io.h>

#include <cstdio>

namespace quadrix {

// Takes a display for granted, and asks the C runtime about both standard streams.
bool DisplayReachable() { return true; }

bool OnATerminal() { return _isatty(_fileno(stdin)) && _isatty(_fileno(stdout)); }

}  // namespace quadrix

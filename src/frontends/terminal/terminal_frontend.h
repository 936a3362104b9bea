// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The terminal front-end: the whole program full-screen in the terminal it
// was started from, until it ends or is stopped by a signal.

#include "frontends/terminal/terminal_options.h"
#include "platform/graphics_screen.h"

namespace quadrix {

// Runs the program on standard input and output, which must be a terminal.
// Returns the process exit status: the program's own exit code. When a signal
// (Ctrl-C, SIGTERM, SIGHUP) ends the run, the terminal is restored and the
// process ends by that signal.
int RunTerminalFrontend(const TerminalOptions& options, const DriverSource& drivers);

}  // namespace quadrix

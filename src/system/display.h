// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the program can show itself, for --frontend=auto: a display for the
// window, a terminal for the terminal front-end.

namespace quadrix {

// On POSIX an X11 or Wayland display named in the environment; on Windows
// always, since there is no Windows without its desktop.
bool DisplayReachable();
// Standard input and output both a terminal (a console on Windows).
bool OnATerminal();

}  // namespace quadrix

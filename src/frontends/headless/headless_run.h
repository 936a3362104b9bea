// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The headless front-end: the whole program against an in-memory PC, keys
// from a script, a virtual clock, and the screen state, a PNG, the event log
// and the trace files as outputs that are complete or absent.

#include "frontends/headless/headless_options.h"
#include "platform/graphics_screen.h"

namespace quadrix {

// Runs the program on the keys of the script or the file; returns the
// process exit status: the program's own exit code when it ended, 0 when it
// stopped for want of a key, 2 when the run failed (bad keys, an output that
// cannot be written: the message on stderr, and no output of the run left).
[[nodiscard]] int RunHeadless(const HeadlessOptions& options, const DriverSource& drivers);

}  // namespace quadrix

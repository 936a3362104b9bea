#pragma once
// The headless front-end: the whole program against an in-memory PC, keys
// from a script, a virtual clock, and the screen state, a PNG and the event
// log written when the run stops.

#include "app/options.h"
#include "frontends/headless/key_script.h"
#include "platform/graphics_screen.h"

namespace quadrix {

// Runs the program on the parsed keys; returns the process exit status: the
// program's own exit code when it ended, 0 when it stopped for want of a key,
// 2 when an output could not be written.
int RunHeadless(const Options& options, const KeyCodes& keys, const DriverSource& drivers);

}  // namespace quadrix

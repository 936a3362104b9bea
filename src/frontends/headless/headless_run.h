#pragma once
// The headless front-end: the whole program against an in-memory PC, keys
// from a script, a virtual clock, and the screen state, a PNG and the event
// log written when the run stops.

#include <optional>
#include <string>

#include "frontends/headless/key_script.h"
#include "platform/graphics_screen.h"

namespace quadrix {

// What the command line chooses for a headless run: the files written when
// it stops, and the trace written before every key read.
struct HeadlessOptions {
  std::optional<std::string> screenOut;  // the screen state as JSON
  std::optional<std::string> pngOut;     // the screen as a picture
  std::optional<std::string> logOut;     // the event log
  std::optional<std::string> traceDir;   // NNNNNN.json (and .png) per key read
  bool tracePng = false;
};

// Runs the program on the parsed keys; returns the process exit status: the
// program's own exit code when it ended, 0 when it stopped for want of a key,
// 2 when an output could not be written.
int RunHeadless(const HeadlessOptions& options, const KeyCodes& keys, const DriverSource& drivers);

}  // namespace quadrix

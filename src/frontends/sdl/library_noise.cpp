// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/sdl/library_noise.h"

#include <cstdlib>

#include <SDL.h>

#include "system/standard_error_redirect.h"

namespace quadrix {

// QUADRIX_DEBUG decides everything here: while it is unset or empty, reasons become empty text,
// SDL's log goes to a function that does nothing, and a QuietStandardError diverts standard error
// until its destructor hands saved_ back.
bool LibraryDebugWanted() {
  const char* debug = std::getenv("QUADRIX_DEBUG");
  return debug && *debug;
}

std::string LibraryDetail(const char* reason) {
  if (!LibraryDebugWanted() || !reason || !*reason) return "";
  return std::string(" (") + reason + ")";
}

void QuietSdlLog() {
  if (LibraryDebugWanted()) return;
  SDL_LogSetOutputFunction([](void*, int, SDL_LogPriority, const char*) {}, nullptr);
}

QuietStandardError::QuietStandardError() {
  if (!LibraryDebugWanted()) saved_ = SendStandardErrorToNull();
}

QuietStandardError::~QuietStandardError() { RestoreStandardError(saved_); }

}  // namespace quadrix

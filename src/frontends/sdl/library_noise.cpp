// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/sdl/library_noise.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include <SDL.h>

namespace quadrix {

// Keeps library diagnostics off standard error while QUADRIX_DEBUG is unset or empty, either by a
// silent SDL log function or by redirecting the descriptor itself.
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
  if (LibraryDebugWanted()) return;
  // Text buffered so far belongs to the real standard error, so it goes out before the descriptor
  // changes.
  std::fflush(stderr);
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null < 0) return;
  saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
  // Without a saved copy nothing is redirected, and the destructor does nothing.
  if (saved_ >= 0) dup2(null, STDERR_FILENO);
  close(null);
}

QuietStandardError::~QuietStandardError() {
  if (saved_ < 0) return;
  std::fflush(stderr);
  dup2(saved_, STDERR_FILENO);
  close(saved_);
}

}  // namespace quadrix

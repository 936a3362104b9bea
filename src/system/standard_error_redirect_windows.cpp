// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/standard_error_redirect.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>

namespace quadrix {

// Does the redirection through the C runtime's descriptors: the old one is duplicated before NUL
// replaces it, and RestoreStandardError consumes that duplicate, so each saved value is good for
// one restore. A value of -1 restores nothing.
int SendStandardErrorToNull() {
  std::fflush(stderr);
  const int null = _open("NUL", _O_WRONLY | _O_BINARY | _O_NOINHERIT);
  if (null < 0) return -1;
  const int saved = _dup(_fileno(stderr));
  if (saved >= 0) _dup2(null, _fileno(stderr));
  _close(null);
  return saved;
}

void RestoreStandardError(int saved) {
  if (saved < 0) return;
  std::fflush(stderr);
  _dup2(saved, _fileno(stderr));
  _close(saved);
}

}  // namespace quadrix

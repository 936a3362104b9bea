// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/standard_error_redirect.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace quadrix {

// Points the stderr descriptor at the null device and keeps a duplicate of the old one, which
// RestoreStandardError puts back and closes. Both flush first, so buffered text goes where stderr
// pointed when it was written.
int SendStandardErrorToNull() {
  std::fflush(stderr);
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null < 0) return -1;
  const int saved = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
  if (saved >= 0) dup2(null, STDERR_FILENO);
  close(null);
  return saved;
}

void RestoreStandardError(int saved) {
  if (saved < 0) return;
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
}

}  // namespace quadrix

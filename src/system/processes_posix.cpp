// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/processes.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace quadrix {

// Reads this process's number and probes others with signal 0, which checks for existence without
// sending anything.
long CurrentProcessId() { return static_cast<long>(getpid()); }

bool ProcessGone(long pid) {
  // To kill, zero and negative numbers mean groups of processes, and a number too wide for pid_t
  // would name a different process.
  if (pid <= 0 || static_cast<long>(static_cast<pid_t>(pid)) != pid) return false;
  return kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

}  // namespace quadrix

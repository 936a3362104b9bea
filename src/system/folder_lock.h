// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A folder locked for one process at a time, for as long as it stays open
// (open_folder.h): a second run that finds it locked does not start. The
// lock goes with the process, also when it is killed. On POSIX that is
// flock() on the folder; Windows locks no folders, so there it is a mutex
// named after the folder's identity (its volume and file number), which
// the system releases with the process that holds it.

#include "system/open_folder.h"

namespace quadrix {

enum class FolderLock {
  kTaken,       // this process holds it now
  kHeld,        // another process holds it
  kUnavailable  // the file system takes no locks: nothing is known
};

[[nodiscard]] FolderLock LockFolder(const OpenFolder& folder);

}  // namespace quadrix

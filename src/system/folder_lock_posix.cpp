// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/folder_lock.h"

#include <sys/file.h>

#include <cerrno>

namespace quadrix {

FolderLock LockFolder(const OpenFolder& folder) {
  if (flock(folder.Descriptor(), LOCK_EX | LOCK_NB) == 0) return FolderLock::kTaken;
  return errno == EWOULDBLOCK ? FolderLock::kHeld : FolderLock::kUnavailable;
}

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/folder_lock.h"

#include "system/windows_files.h"

namespace quadrix {

FolderLock LockFolder(const OpenFolder& folder) {
  bool held = false;
  void* lock = TakeFolderLock(folder.Handle(), &held);
  if (!lock) return held ? FolderLock::kHeld : FolderLock::kUnavailable;
  folder.KeepLock(lock);
  return FolderLock::kTaken;
}

}  // namespace quadrix

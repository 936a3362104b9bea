// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An entry of a folder that a killed run left behind, opened and locked by
// this process so that nothing takes it while it is removed: a file or a
// folder (not through a link) that belongs to this user and whose lock
// (folder_lock.h for folders, FileReplacement::MarkInUse for files) no
// process holds. What is checked is what is removed: on POSIX through the
// descriptor's folder, on Windows by a delete set on the opened handle (a
// folder's opened again and compared by its volume and file number).

#include "system/open_folder.h"

namespace quadrix {

class ClaimedEntry {
 public:
  // The entry `name` of `folder` when it is of this kind (kFile or
  // kFolder), this user's, and its lock is free; else not claimed.
  static ClaimedEntry Claim(const OpenFolder& folder, const char* name, EntryKind kind);
  ClaimedEntry(ClaimedEntry&& other) noexcept;
  ClaimedEntry& operator=(ClaimedEntry&&) = delete;
  ~ClaimedEntry();

  bool IsClaimed() const;
  // A claimed folder, to empty it first.
  const OpenFolder& Folder() const { return inside_; }
  // Removes the entry (a folder only when it is empty) and lets it go.
  void Remove();

 private:
  ClaimedEntry() = default;
  const OpenFolder* folder_ = nullptr;
  std::string name_;
  EntryKind kind_ = EntryKind::kMissing;
  OpenFolder inside_;      // a claimed folder
#ifdef _WIN32
  void* file_ = nullptr;   // a claimed file's handle
  void* lock_ = nullptr;   // a claimed folder's mutex
  unsigned long volume_ = 0;       // what was checked: its volume
  unsigned long long index_ = 0;   // and file number
#else
  int file_ = -1;          // a claimed file's descriptor
#endif
};

}  // namespace quadrix

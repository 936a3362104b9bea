// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/claimed_entry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace quadrix {

// Opens an entry relative to its folder's descriptor, checks kind and owner on the descriptor it
// got, then takes the lock without waiting. Only when all of that succeeds is folder_ set, which
// is what IsClaimed() answers from. The claim points to the caller's OpenFolder, so that one must
// outlive it. Remove() deletes by name first and closes afterwards, so the lock lasts until the
// removal has been tried.
ClaimedEntry ClaimedEntry::Claim(const OpenFolder& folder, const char* name, EntryKind kind) {
  ClaimedEntry claimed;
  if (kind != EntryKind::kFile && kind != EntryKind::kFolder) return claimed;
  const bool asFolder = kind == EntryKind::kFolder;
  // O_NOFOLLOW makes a link fail here, and O_NONBLOCK keeps a FIFO of this name from holding up
  // the open.
  const int descriptor = openat(folder.Descriptor(), name,
                                O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | (asFolder ? O_DIRECTORY : 0));
  if (descriptor < 0) return claimed;
  struct stat status {};
  const bool right = fstat(descriptor, &status) == 0 && status.st_uid == geteuid() &&
                     (asFolder ? S_ISDIR(status.st_mode) : S_ISREG(status.st_mode));
  if (!right || flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    close(descriptor);
    return claimed;
  }
  claimed.folder_ = &folder;
  claimed.name_ = name;
  claimed.kind_ = kind;
  if (asFolder) claimed.inside_ = OpenFolder(descriptor);
  else claimed.file_ = descriptor;
  return claimed;
}

// The source is left with -1, so its destructor closes nothing.
ClaimedEntry::ClaimedEntry(ClaimedEntry&& other) noexcept
    : folder_(std::exchange(other.folder_, nullptr)),
      name_(std::move(other.name_)),
      kind_(std::exchange(other.kind_, EntryKind::kMissing)),
      inside_(std::move(other.inside_)),
      file_(std::exchange(other.file_, -1)) {}

ClaimedEntry::~ClaimedEntry() {
  if (file_ >= 0) close(file_);
}

bool ClaimedEntry::IsClaimed() const { return folder_ != nullptr; }

void ClaimedEntry::Remove() {
  if (!folder_) return;
  // Fails, and so keeps it, when anything is left in a folder.
  if (kind_ == EntryKind::kFolder) folder_->RemoveFolder(name_.c_str());
  else folder_->RemoveFile(name_.c_str());
  inside_.Close();
  if (file_ >= 0) close(file_);
  file_ = -1;
  folder_ = nullptr;
}

}  // namespace quadrix

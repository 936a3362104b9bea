// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/open_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "system/current_user.h"

namespace quadrix {
namespace {

// Opens a folder with the flags that keep it from being a link.
int OpenFolderDescriptor(int parent, const char* name) {
  return openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

}  // namespace

OpenFolder::~OpenFolder() { Close(); }

OpenFolder::OpenFolder(OpenFolder&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}

OpenFolder& OpenFolder::operator=(OpenFolder&& other) noexcept {
  if (this != &other) {
    Close();
    descriptor_ = std::exchange(other.descriptor_, -1);
  }
  return *this;
}

OpenFolder OpenFolder::AtPath(const std::string& path) {
  char resolved[PATH_MAX];
  if (!realpath(path.empty() ? "." : path.c_str(), resolved)) return OpenFolder();
  return OpenFolder(OpenFolderDescriptor(AT_FDCWD, resolved));
}

OpenFolder OpenFolder::Inside(const char* name) const { return OpenFolder(OpenFolderDescriptor(descriptor_, name)); }

bool OpenFolder::IsOpen() const { return descriptor_ >= 0; }

void OpenFolder::Close() noexcept {
  if (descriptor_ >= 0) close(descriptor_);
  descriptor_ = -1;
}

EntryKind OpenFolder::KindOf(const char* name) const {
  struct stat status {};
  if (fstatat(descriptor_, name, &status, AT_SYMLINK_NOFOLLOW) != 0) return EntryKind::kMissing;
  if (S_ISREG(status.st_mode)) return EntryKind::kFile;
  if (S_ISDIR(status.st_mode)) return EntryKind::kFolder;
  return EntryKind::kOther;
}

int OpenFolder::List(const std::function<void(const char*)>& each) const {
  // Opened anew: a copy of the descriptor would share its place in the listing.
  const int copy = openat(descriptor_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* listing = copy >= 0 ? fdopendir(copy) : nullptr;
  if (!listing) {
    const int error = errno;
    if (copy >= 0) close(copy);
    return error;
  }
  while (const dirent* entry = readdir(listing)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") each(entry->d_name);
  }
  closedir(listing);
  return 0;
}

int OpenFolder::RemoveFile(const char* name) const noexcept {
  return unlinkat(descriptor_, name, 0) == 0 ? 0 : errno;
}

int OpenFolder::RemoveFolder(const char* name) const noexcept {
  return unlinkat(descriptor_, name, AT_REMOVEDIR) == 0 ? 0 : errno;
}

int OpenFolder::MakePrivateFolder(const char* name) const {
  return mkdirat(descriptor_, name, 0700) == 0 ? 0 : errno;
}

int OpenFolder::Move(const char* name, const OpenFolder& to, const char* toName) const {
  return renameat(descriptor_, name, to.descriptor_, toName) == 0 ? 0 : errno;
}

int OpenFolder::WriteNewFile(const char* name, std::string_view bytes) const {
  const int descriptor = openat(descriptor_, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (descriptor < 0) return errno;
  int error = 0;
  for (std::size_t done = 0; error == 0 && done < bytes.size();) {
    const ssize_t put = write(descriptor, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) error = errno;
    else done += static_cast<std::size_t>(put);
  }
  if (close(descriptor) != 0 && error == 0) error = errno;
  return error;
}

bool OpenFolder::OwnedByCurrentUser() const {
  struct stat status {};
  return fstat(descriptor_, &status) == 0 && status.st_uid == geteuid();
}

int OpenFolder::WhyGone() const {
  struct stat status {};
  if (fstat(descriptor_, &status) != 0) return errno;
  return status.st_nlink == 0 ? ENOENT : 0;
}

int OpenFolder::WhyNotWritable() const { return faccessat(descriptor_, ".", W_OK | X_OK, 0) == 0 ? 0 : errno; }

}  // namespace quadrix

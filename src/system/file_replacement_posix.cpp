// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/file_replacement.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cerrno>

namespace quadrix {
namespace {

constexpr int kNameAttempts = 100;

// Permissions a new file gets from the umask. Under node (the browser
// build's launcher) emscripten keeps a umask of its own, 0777 at the start,
// which would leave the file unreadable; the process's own one counts.
unsigned NewFileMode() {
#ifdef __EMSCRIPTEN__
  const int mask = EM_ASM_INT({ return typeof process === 'object' ? process.umask() : 18; });  // 18 = 022 octal
#else
  const mode_t mask = umask(0);
  umask(mask);
#endif
  return 0666 & ~static_cast<unsigned>(mask);
}

// A file that something is mounted on (a bind mount) cannot be renamed over.
bool IsMountPoint(int folder, const char* name) {
#if defined(STATX_ATTR_MOUNT_ROOT) && !defined(__EMSCRIPTEN__)
  struct statx status {};
  if (statx(folder, name, AT_SYMLINK_NOFOLLOW, STATX_TYPE, &status) != 0) return false;
  return (status.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0 &&
         (status.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
#else
  (void)folder;
  (void)name;
  return false;
#endif
}

bool Exists(int folder, const std::string& name) {
  struct stat status {};
  return fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
}

}  // namespace

int FileReplacement::Open(const std::string& folderPath, std::string name) {
  folder_ = OpenFolder::AtPath(folderPath);
  if (!folder_.IsOpen()) return errno;
  name_ = std::move(name);
  mode_ = NewFileMode();
  return 0;
}

FileReplacement::~FileReplacement() { RemoveTemporary(); }

bool FileReplacement::TargetExists() const { return Exists(folder_.Descriptor(), name_); }

int FileReplacement::WhyNotReplaceable() const {
  struct stat status {};
  if (fstatat(folder_.Descriptor(), name_.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(status.st_mode)) {
    return EISDIR;
  }
  // The access check asks for the real user, which for this program (never
  // set-user-ID) is the effective one.
  if (faccessat(folder_.Descriptor(), name_.c_str(), W_OK, 0) != 0) return errno;
  if (IsMountPoint(folder_.Descriptor(), name_.c_str())) return EBUSY;
  return 0;
}

int FileReplacement::WhyFolderNotWritable() const {
  return faccessat(folder_.Descriptor(), ".", W_OK | X_OK, 0) == 0 ? 0 : errno;
}

void FileReplacement::TakeOverEarlierFile() {
  struct stat status {};
  if (fstatat(folder_.Descriptor(), name_.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) return;
  mode_ = status.st_mode & 01777;  // without set-user-ID and set-group-ID
  owner_ = static_cast<long>(status.st_uid);
  group_ = static_cast<long>(status.st_gid);
}

std::FILE* FileReplacement::MakeTemporary(const NameMaker& names) {
  int error = EEXIST;
  int descriptor = -1;
  for (int attempt = 0; attempt < kNameAttempts && descriptor < 0 && error == EEXIST; ++attempt) {
    std::string name = names();
    descriptor = openat(folder_.Descriptor(), name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor >= 0) temporary_ = std::move(name);
    else error = errno;
  }
  if (descriptor < 0) {
    errno = error;
    return nullptr;
  }
  held_ = fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
  std::FILE* file = fdopen(descriptor, "w+b");
  if (!file) {
    error = errno;
    close(descriptor);
    errno = error;
  }
  return file;
}

bool FileReplacement::MarkInUse() { return held_ >= 0 && flock(held_, LOCK_EX | LOCK_NB) == 0; }

bool FileReplacement::TemporaryGone() const {
  struct stat status {};
  return held_ >= 0 && fstat(held_, &status) == 0 && status.st_nlink == 0;
}

int FileReplacement::Complete(std::FILE* file) const {
  const int descriptor = fileno(file);
  int error = 0;
  // Where neither may be given, the file stays this user's: no failure.
  if (owner_ >= 0 && fchown(descriptor, static_cast<uid_t>(owner_), static_cast<gid_t>(group_)) != 0 &&
      fchown(descriptor, static_cast<uid_t>(-1), static_cast<gid_t>(group_)) != 0) {
    errno = 0;
  }
  // A file system that keeps no permissions (FAT) refuses a change.
  if (fchmod(descriptor, static_cast<mode_t>(mode_)) != 0 && errno != EPERM) error = errno;
  if (std::fclose(file) != 0 && error == 0) error = errno;
  return error;
}

void FileReplacement::Abandon(std::FILE* file) const { std::fclose(file); }

int FileReplacement::KeepEarlier(const NameMaker& links, const NameMaker& aside) {
  const int at = folder_.Descriptor();
  int error = EEXIST;
  for (int attempt = 0; attempt < kNameAttempts && error == EEXIST; ++attempt) {
    std::string kept = links();
    if (linkat(at, name_.c_str(), at, kept.c_str(), 0) == 0) {
      kept_ = std::move(kept);
      keptAside_ = false;
      return 0;
    }
    error = errno;
  }
  // No second link to be had (EMLINK, EPERM, a file system without links):
  // the earlier file moves aside under a name nothing else has.
  error = EEXIST;
  for (int attempt = 0; attempt < kNameAttempts && error == EEXIST; ++attempt) {
    std::string kept = aside();
    if (Exists(at, kept)) continue;
    if (renameat(at, name_.c_str(), at, kept.c_str()) == 0) {
      kept_ = std::move(kept);
      keptAside_ = true;
      return 0;
    }
    error = errno;
  }
  return error;
}

int FileReplacement::Commit(const NameMaker& links, const NameMaker& aside) {
  const int at = folder_.Descriptor();
  replacedNothing_ = !TargetExists();
  kept_.clear();
  if (!replacedNothing_) {
    if (const int error = KeepEarlier(links, aside)) return error;  // nothing changed yet
  }
  if (renameat(at, temporary_.c_str(), at, name_.c_str()) != 0) {
    const int error = errno;
    if (keptAside_) renameat(at, kept_.c_str(), at, name_.c_str());
    else if (!kept_.empty()) unlinkat(at, kept_.c_str(), 0);
    kept_.clear();
    return error;
  }
  committed_ = true;
  return 0;
}

void FileReplacement::Undo() {
  if (!committed_) return;
  const int at = folder_.Descriptor();
  if (!kept_.empty()) renameat(at, kept_.c_str(), at, name_.c_str());
  else if (replacedNothing_) unlinkat(at, name_.c_str(), 0);
  kept_.clear();
}

void FileReplacement::Release() {
  if (!kept_.empty()) unlinkat(folder_.Descriptor(), kept_.c_str(), 0);
  kept_.clear();
}

void FileReplacement::RemoveTemporary() {
  if (!committed_ && !temporary_.empty() && folder_.IsOpen()) unlinkat(folder_.Descriptor(), temporary_.c_str(), 0);
  temporary_.clear();
  LetGo();
}

void FileReplacement::LetGo() {
  if (held_ >= 0) close(held_);
  held_ = -1;
}

}  // namespace quadrix

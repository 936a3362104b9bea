// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/common/replaced_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cerrno>

#include "frontends/common/own_temporaries.h"
#include "frontends/common/signal_cleanup.h"

namespace quadrix {
namespace {

constexpr int kNameAttempts = 100;

// Permissions a new file gets from the umask. Under node (the browser
// build's launcher) emscripten keeps a umask of its own, 0777 at the start,
// which would leave the file unreadable; the process's own one counts.
int NewFileMode() {
#ifdef __EMSCRIPTEN__
  const int mask = EM_ASM_INT({ return typeof process === 'object' ? process.umask() : 18; });  // 18 = 022 octal
#else
  const mode_t mask = umask(0);
  umask(mask);
#endif
  return 0666 & ~static_cast<int>(mask);
}

std::string FolderOf(const std::string& target) {
  const std::size_t slash = target.rfind('/');
  return slash == std::string::npos ? "" : target.substr(0, slash + 1);
}

std::string NameOf(const std::string& target) {
  const std::size_t slash = target.rfind('/');
  return target.substr(slash == std::string::npos ? 0 : slash + 1);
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

// Why an existing regular target may not be replaced (errno), or 0: the user
// could not open it for writing (as a shell's redirection could not), or it
// is a mount point. The access check asks for the real user, which for this
// program (never set-user-ID) is the effective one.
int WhyNotReplaceable(int folder, const char* name) {
  if (faccessat(folder, name, W_OK, 0) != 0) return errno;
  if (IsMountPoint(folder, name)) return EBUSY;
  return 0;
}

std::string KeptPrefix(const std::string& name) { return OutputTemporaryPrefix(name) + "kept-"; }

}  // namespace

ReplacedFile::ReplacedFile(std::string path, OpenFolder folder, std::string name)
    : PendingOutput(std::move(path), nullptr), folder_(std::move(folder)), name_(std::move(name)) {}

ReplacedFile::~ReplacedFile() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  if (!committed_ && !temporary_.empty()) unlinkat(folder_.Descriptor(), temporary_.c_str(), 0);
  Forget();
}

void ReplacedFile::Forget() {
  Unregister(signalSlot_);
  signalSlot_ = -1;
  if (lock_ >= 0) close(lock_);
  lock_ = -1;
}

std::variant<std::unique_ptr<PendingOutput>, std::string> ReplacedFile::Create(const std::string& path,
                                                                              const std::string& target,
                                                                              const struct stat* earlier) {
  OpenFolder folder = OpenFolder::AtPath(FolderOf(target));
  if (!folder.IsOpen()) return CannotWrite(path, errno);
  const std::string name = NameOf(target);
  if (earlier) {
    if (const int why = WhyNotReplaceable(folder.Descriptor(), name.c_str())) return CannotWrite(path, why);
  }
  const std::string prefix = OutputTemporaryPrefix(name);
  RemoveLeftFiles(folder.Descriptor(), prefix);
  std::unique_ptr<ReplacedFile> output(new ReplacedFile(path, std::move(folder), name));
  output->mode_ = earlier ? static_cast<int>(earlier->st_mode & 01777) : NewFileMode();
  if (earlier) {
    output->owner_ = earlier->st_uid;
    output->group_ = earlier->st_gid;
  }
  const int at = output->folder_.Descriptor();
  int descriptor = -1;
  int error = EEXIST;
  for (int attempt = 0; attempt < kNameAttempts && descriptor < 0 && error == EEXIST; ++attempt) {
    // Made and registered at once: a signal in between would leave it behind.
    const SignalsHeldBack held;
    output->temporary_ = RandomTemporaryName(prefix);
    descriptor = openat(at, output->temporary_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    error = errno;
    if (descriptor >= 0) output->signalSlot_ = RegisterTemporaryFile({at, output->temporary_.c_str()});
  }
  if (descriptor < 0) {
    output->temporary_.clear();
    return CannotWrite(path, error);
  }
  // A second descriptor holds the lock that marks the temporary as this
  // run's, also after Finish() has closed the file.
  output->lock_ = fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
  if (output->lock_ >= 0) MarkInUse(output->lock_);
  output->file_ = fdopen(descriptor, "w+b");
  if (!output->file_) {
    error = errno;
    close(descriptor);
    return CannotWrite(path, error);  // the destructor removes the temporary
  }
  return std::unique_ptr<PendingOutput>(std::move(output));
}

int ReplacedFile::Completed() {
  const int descriptor = fileno(file_);
  int error = 0;
  // The earlier file's owner and group where this process may give them
  // (root may; a user may give a group of theirs); else the file is theirs.
  if (owner_ != static_cast<uid_t>(-1) && fchown(descriptor, owner_, group_) != 0) {
    (void)fchown(descriptor, static_cast<uid_t>(-1), group_);
  }
  // Set-user-ID and set-group-ID are not carried over to new contents. A
  // file system that keeps no permissions (FAT) refuses a change.
  if (fchmod(descriptor, static_cast<mode_t>(mode_)) != 0 && errno != EPERM) error = errno;
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  if (error == 0 && !closed) error = errno;
  return error;
}

std::string ReplacedFile::Check() {
  const int at = folder_.Descriptor();
  // The temporary may have been removed from outside meanwhile.
  struct stat status {};
  if (lock_ >= 0 && fstat(lock_, &status) == 0 && status.st_nlink == 0) return Failure(ENOENT);
  if (fstatat(at, name_.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0) {
    if (S_ISDIR(status.st_mode)) return Failure(EISDIR);
    if (const int why = WhyNotReplaceable(at, name_.c_str())) return Failure(why);
  }
  if (faccessat(at, ".", W_OK | X_OK, 0) != 0) return Failure(errno);
  return "";
}

int ReplacedFile::KeepEarlier() {
  const int at = folder_.Descriptor();
  int error = EEXIST;
  for (int attempt = 0; attempt < kNameAttempts && error == EEXIST; ++attempt) {
    std::string kept = RandomTemporaryName(OutputTemporaryPrefix(name_));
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
    std::string kept = RandomTemporaryName(KeptPrefix(name_));
    struct stat status {};
    if (fstatat(at, kept.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0) continue;
    if (renameat(at, name_.c_str(), at, kept.c_str()) == 0) {
      kept_ = std::move(kept);
      keptAside_ = true;
      return 0;
    }
    error = errno;
  }
  return error;
}

std::string ReplacedFile::Commit() {
  const int at = folder_.Descriptor();
  struct stat status {};
  replacedNothing_ = fstatat(at, name_.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0;
  kept_.clear();
  if (!replacedNothing_) {
    if (const int error = KeepEarlier()) return Failure(error);  // nothing changed yet
  }
  if (renameat(at, temporary_.c_str(), at, name_.c_str()) != 0) {
    const int error = errno;
    if (keptAside_) renameat(at, kept_.c_str(), at, name_.c_str());
    else if (!kept_.empty()) unlinkat(at, kept_.c_str(), 0);
    kept_.clear();
    return Failure(error);
  }
  committed_ = true;
  Forget();
  return "";
}

void ReplacedFile::Undo() {
  if (!committed_) return;
  const int at = folder_.Descriptor();
  if (!kept_.empty()) renameat(at, kept_.c_str(), at, name_.c_str());
  else if (replacedNothing_) unlinkat(at, name_.c_str(), 0);
  kept_.clear();
}

void ReplacedFile::Release() {
  if (!kept_.empty()) unlinkat(folder_.Descriptor(), kept_.c_str(), 0);
  kept_.clear();
}

}  // namespace quadrix

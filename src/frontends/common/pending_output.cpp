// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/common/pending_output.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cerrno>
#include <climits>

#include "frontends/common/message_text.h"
#include "frontends/common/own_temporaries.h"
#include "frontends/common/signal_cleanup.h"

namespace quadrix {
namespace {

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

// A link to a regular file is written through: the file is replaced, the link stays.
std::string ResolvedTarget(const std::string& path) {
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
  char resolved[PATH_MAX];
  if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode) || !realpath(path.c_str(), resolved)) return path;
  return resolved;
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
bool IsMountPoint(const std::string& path) {
#if defined(STATX_ATTR_MOUNT_ROOT) && !defined(__EMSCRIPTEN__)
  struct statx status {};
  if (statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_TYPE, &status) != 0) return false;
  return (status.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0 &&
         (status.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
#else
  (void)path;
  return false;
#endif
}

// Why an existing regular target may not be replaced (errno), or 0: the user
// could not open it for writing (as a shell's redirection could not), or it
// is a mount point. access() asks for the real user, which for this program
// (never set-user-ID) is the effective one; the browser build's file system
// knows no faccessat flags.
int WhyNotReplaceable(const std::string& target) {
  if (access(target.c_str(), W_OK) != 0) return errno;
  if (IsMountPoint(target)) return EBUSY;
  return 0;
}

std::string CannotWrite(const std::string& path, int errorNumber) {
  return Shown(path) + " kann nicht geschrieben werden: " + ReasonText(errorNumber);
}

}  // namespace

std::string CommitAll(const std::vector<CommitStep*>& steps) {
  for (CommitStep* step : steps) {
    if (std::string error = step->Check(); !error.empty()) return error;
  }
  for (std::size_t done = 0; done < steps.size(); ++done) {
    if (std::string error = steps[done]->Commit(); !error.empty()) {
      while (done > 0) steps[--done]->Undo();
      return error;
    }
  }
  for (CommitStep* step : steps) step->Release();
  return "";
}

PendingOutput::PendingOutput(std::string path, std::string target, std::string temporaryPath, std::FILE* file,
                             int mode)
    : path_(std::move(path)),
      target_(std::move(target)),
      temporaryPath_(std::move(temporaryPath)),
      file_(file),
      mode_(mode) {}

PendingOutput::~PendingOutput() {
  if (file_) std::fclose(file_);
  if (!committed_ && !temporaryPath_.empty()) unlink(temporaryPath_.c_str());
  Forget();
}

void PendingOutput::Forget() {
  Unregister(signalSlot_);
  signalSlot_ = -1;
  if (lock_ >= 0) close(lock_);
  lock_ = -1;
}

std::string PendingOutput::Failure(int errorNumber) const { return CannotWrite(path_, errorNumber); }

std::variant<std::unique_ptr<PendingOutput>, std::string> PendingOutput::Create(const std::string& path) {
  const std::string target = ResolvedTarget(path);
  struct stat status {};
  const bool exists = stat(target.c_str(), &status) == 0;
  if (exists && S_ISDIR(status.st_mode)) {
    return CannotWrite(path, EISDIR);
  }
  if (exists && !S_ISREG(status.st_mode)) {
    if (access(target.c_str(), W_OK) != 0) {
      return CannotWrite(path, errno);
    }
    std::FILE* file = std::tmpfile();
    if (!file) return "keine Zwischendatei für " + Shown(path) + ": " + ReasonText(errno);
    return std::unique_ptr<PendingOutput>(new PendingOutput(target, target, "", file, 0));
  }
  if (exists) {
    if (const int why = WhyNotReplaceable(target)) return CannotWrite(path, why);
  }

  const std::string folder = FolderOf(target);
  const std::string prefix = OutputTemporaryPrefix(NameOf(target));
  RemoveLeftFiles(folder.empty() ? "." : folder, prefix);
  const int mode = exists ? static_cast<int>(status.st_mode & 07777) : NewFileMode();
  std::unique_ptr<PendingOutput> output(
      new PendingOutput(path, target, folder + TemporaryTemplate(prefix), nullptr, mode));
  int descriptor = -1;
  {
    // Made and registered at once: a signal in between would leave it behind.
    const SignalsHeldBack held;
    descriptor = mkostemp(output->temporaryPath_.data(), O_CLOEXEC);
    if (descriptor >= 0) output->signalSlot_ = RegisterTemporaryFile(output->temporaryPath_.c_str());
  }
  if (descriptor < 0) {
    const int error = errno;
    output->temporaryPath_.clear();
    return CannotWrite(path, error);
  }
  // A second descriptor holds the lock that marks the temporary as this
  // run's, also after Finish() has closed the file.
  output->lock_ = fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
  if (output->lock_ >= 0) MarkInUse(output->lock_);
  output->file_ = fdopen(descriptor, "wb");
  if (!output->file_) {
    const int error = errno;
    close(descriptor);
    return CannotWrite(path, error);  // the destructor removes the temporary
  }
  return output;
}

void PendingOutput::Write(std::string_view bytes) {
  if (errorNumber_ != 0 || bytes.empty()) return;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) errorNumber_ = errno ? errno : EIO;
}

std::int64_t PendingOutput::Seek(std::int64_t offset, int whence) {
  if (errorNumber_ != 0) return -1;
  if (fseeko(file_, static_cast<off_t>(offset), whence) != 0) {
    errorNumber_ = errno ? errno : EIO;
    return -1;
  }
  return static_cast<std::int64_t>(ftello(file_));
}

std::int64_t PendingOutput::ReadAt(std::int64_t offset, char* bytes, std::size_t size) {
  if (errorNumber_ != 0) return -1;
  if (std::fflush(file_) != 0) {
    errorNumber_ = errno ? errno : EIO;
    return -1;
  }
  for (;;) {
    const ssize_t got = pread(fileno(file_), bytes, size, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) errorNumber_ = errno ? errno : EIO;
    return got;
  }
}

std::string PendingOutput::Finish() {
  if (errorNumber_ == 0 && std::fflush(file_) != 0) errorNumber_ = errno;
  if (errorNumber_ == 0 && GoesToADevice()) return "";
  if (errorNumber_ == 0 && fchmod(fileno(file_), static_cast<mode_t>(mode_)) != 0) errorNumber_ = errno;
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  if (errorNumber_ == 0 && !closed) errorNumber_ = errno;
  return errorNumber_ == 0 ? "" : Failure(errorNumber_);
}

std::string PendingOutput::Check() {
  if (GoesToADevice()) return "";
  // The temporary may have been removed from outside meanwhile.
  struct stat status {};
  if (lock_ >= 0 && fstat(lock_, &status) == 0 && status.st_nlink == 0) return Failure(ENOENT);
  if (lstat(target_.c_str(), &status) == 0) {
    if (S_ISDIR(status.st_mode)) return Failure(EISDIR);
    if (const int why = WhyNotReplaceable(target_)) return Failure(why);
  }
  const std::string folder = FolderOf(target_);
  if (access(folder.empty() ? "." : folder.c_str(), W_OK | X_OK) != 0) {
    return Failure(errno);
  }
  return "";
}

std::string PendingOutput::Commit() {
  if (GoesToADevice()) return "";
  struct stat status {};
  replacedNothing_ = lstat(target_.c_str(), &status) != 0;
  keptPath_.clear();
  if (!replacedNothing_) {
    // A second link keeps the earlier file until the whole commit has
    // succeeded; where the file system has no links it cannot be put back.
    const std::string prefix = FolderOf(target_) + OutputTemporaryPrefix(NameOf(target_));
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::string kept = RandomTemporaryName(prefix);
      if (link(target_.c_str(), kept.c_str()) == 0) {
        keptPath_ = std::move(kept);
        break;
      }
      if (errno != EEXIST) break;
    }
  }
  if (std::rename(temporaryPath_.c_str(), target_.c_str()) != 0) {
    const int error = errno;
    if (!keptPath_.empty()) unlink(keptPath_.c_str());
    keptPath_.clear();
    return Failure(error);
  }
  committed_ = true;
  Forget();
  return "";
}

void PendingOutput::Undo() {
  if (!committed_ || GoesToADevice()) return;
  if (!keptPath_.empty()) std::rename(keptPath_.c_str(), target_.c_str());
  else if (replacedNothing_) unlink(target_.c_str());
  keptPath_.clear();
}

void PendingOutput::Release() {
  if (!keptPath_.empty()) unlink(keptPath_.c_str());
  keptPath_.clear();
}

std::string PendingOutput::CopyToDevice() {
  const int device = open(path_.c_str(), O_WRONLY | O_CLOEXEC);
  if (device < 0) return Failure(errno);
  std::rewind(file_);
  char buffer[1 << 16];
  int error = 0;
  for (std::size_t got; error == 0 && (got = std::fread(buffer, 1, sizeof buffer, file_)) > 0;) {
    for (std::size_t done = 0; done < got;) {
      const ssize_t put = write(device, buffer + done, got - done);
      if (put < 0 && errno == EINTR) continue;
      if (put < 0) {
        error = errno;
        break;
      }
      done += static_cast<std::size_t>(put);
    }
  }
  if (error == 0 && std::ferror(file_)) error = EIO;
  if (close(device) != 0 && error == 0) error = errno;
  if (error != 0) return Failure(error);
  committed_ = true;
  return "";
}

std::string PendingOutput::WriteFile(const std::string& path, std::string_view bytes) {
  auto created = Create(path);
  if (const auto* message = std::get_if<std::string>(&created)) return *message;
  PendingOutput& file = *std::get<std::unique_ptr<PendingOutput>>(created);
  file.Write(bytes);
  if (std::string error = file.Finish(); !error.empty()) return error;
  if (file.GoesToADevice()) return file.CopyToDevice();
  return CommitAll({&file});
}

}  // namespace quadrix

#include "frontends/common/pending_output.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "frontends/common/message_text.h"

namespace quadrix {
namespace {

// Permissions a new file gets from the umask.
int NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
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

std::string CannotWrite(const std::string& path, int errorNumber) {
  return Shown(path) + " kann nicht geschrieben werden: " + ReasonText(errorNumber);
}

}  // namespace

PendingOutput::PendingOutput(std::string path, std::string temporaryPath, std::FILE* file, int mode)
    : path_(std::move(path)), temporaryPath_(std::move(temporaryPath)), file_(file), mode_(mode) {}

PendingOutput::~PendingOutput() {
  if (file_) std::fclose(file_);
  if (!committed_ && !temporaryPath_.empty()) unlink(temporaryPath_.c_str());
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
    return std::unique_ptr<PendingOutput>(new PendingOutput(target, "", file, 0));
  }

  const std::size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  // Room for the suffix within the longest name a folder entry may have.
  const std::string name = target.substr(slash == std::string::npos ? 0 : slash + 1).substr(0, NAME_MAX - 8);
  std::string temporary = folder + "." + name + ".XXXXXX";
  const int descriptor = mkostemp(temporary.data(), O_CLOEXEC);
  if (descriptor < 0) return CannotWrite(path, errno);
  std::FILE* file = fdopen(descriptor, "wb");
  if (!file) {
    const int error = errno;
    close(descriptor);
    unlink(temporary.c_str());
    return CannotWrite(path, error);
  }
  const int mode = exists ? static_cast<int>(status.st_mode & 07777) : NewFileMode();
  return std::unique_ptr<PendingOutput>(new PendingOutput(path, temporary, file, mode));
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

std::string PendingOutput::Finish() {
  if (errorNumber_ == 0 && std::fflush(file_) != 0) errorNumber_ = errno;
  if (errorNumber_ == 0 && GoesToADevice()) return "";
  if (errorNumber_ == 0 && fchmod(fileno(file_), static_cast<mode_t>(mode_)) != 0) errorNumber_ = errno;
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  if (errorNumber_ == 0 && !closed) errorNumber_ = errno;
  return errorNumber_ == 0 ? "" : Failure(errorNumber_);
}

std::string PendingOutput::Commit() {
  if (GoesToADevice()) return CopyToDevice();
  if (std::rename(temporaryPath_.c_str(), ResolvedTarget(path_).c_str()) != 0) return Failure(errno);
  committed_ = true;
  return "";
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
  return file.Commit();
}

}  // namespace quadrix

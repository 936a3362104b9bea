// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace quadrix {

InputFile InputFile::Open(const std::string& path) { return InputFile(open(path.c_str(), O_RDONLY | O_CLOEXEC)); }

InputFile InputFile::Temporary() {
  std::FILE* temporary = UnnamedTemporaryFile();
  if (!temporary) return InputFile(-1);
  const int copy = dup(fileno(temporary));
  const int error = errno;
  std::fclose(temporary);
  errno = error;
  return InputFile(copy);
}

InputFile::InputFile(InputFile&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}

InputFile& InputFile::operator=(InputFile&& other) noexcept {
  if (this != &other) {
    if (descriptor_ >= 0) close(descriptor_);
    descriptor_ = std::exchange(other.descriptor_, -1);
  }
  return *this;
}

InputFile::~InputFile() {
  if (descriptor_ >= 0) close(descriptor_);
}

bool InputFile::IsOpen() const { return descriptor_ >= 0; }

PathKind InputFile::Kind() const {
  struct stat status {};
  if (fstat(descriptor_, &status) != 0) return PathKind::kMissing;
  if (S_ISREG(status.st_mode)) return PathKind::kFile;
  if (S_ISDIR(status.st_mode)) return PathKind::kFolder;
  return PathKind::kDevice;
}

long long InputFile::Read(void* into, std::size_t size) {
  for (;;) {
    const ssize_t got = read(descriptor_, into, size);
    if (got < 0 && errno == EINTR) continue;
    return got;
  }
}

bool InputFile::WriteAll(const void* bytes, std::size_t size) {
  const char* data = static_cast<const char*>(bytes);
  while (size > 0) {
    const ssize_t put = write(descriptor_, data, size);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return false;
    data += put;
    size -= static_cast<std::size_t>(put);
  }
  return true;
}

int InputFile::Rewind() { return lseek(descriptor_, 0, SEEK_SET) == 0 ? 0 : errno; }

std::FILE* UnnamedTemporaryFile() { return std::tmpfile(); }

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/common/device_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "frontends/common/message_text.h"

namespace quadrix {

std::variant<std::unique_ptr<PendingOutput>, std::string> DeviceOutput::Create(const std::string& device) {
  if (access(device.c_str(), W_OK) != 0) return CannotWrite(device, errno);
  std::FILE* file = std::tmpfile();
  if (!file) return "keine Zwischendatei für " + Shown(device) + ": " + ReasonText(errno);
  return std::unique_ptr<PendingOutput>(new DeviceOutput(device, file));
}

std::string DeviceOutput::Deliver() {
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
  return error == 0 ? "" : Failure(error);
}

}  // namespace quadrix

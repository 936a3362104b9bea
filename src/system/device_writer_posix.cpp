// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/device_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace quadrix {

// Asks access() whether writing is allowed, and copies a stream block by block until it ends or a
// call fails.
int WhyNotWritable(const std::string& device) { return access(device.c_str(), W_OK) == 0 ? 0 : errno; }

int CopyToDevice(std::FILE* from, const std::string& device) {
  const int descriptor = open(device.c_str(), O_WRONLY | O_CLOEXEC);
  if (descriptor < 0) return errno;
  std::rewind(from);
  char buffer[1 << 16];
  int error = 0;
  for (std::size_t got; error == 0 && (got = std::fread(buffer, 1, sizeof buffer, from)) > 0;) {
    for (std::size_t done = 0; done < got;) {
      const ssize_t put = write(descriptor, buffer + done, got - done);
      // Interrupted before anything was written: done is unchanged, so the same bytes are tried
      // again.
      if (put < 0 && errno == EINTR) continue;
      if (put < 0) {
        error = errno;
        break;
      }
      done += static_cast<std::size_t>(put);
    }
  }
  // fread() gives 0 at the end and on a read error alike; ferror() tells them apart.
  if (error == 0 && std::ferror(from)) error = EIO;
  if (close(descriptor) != 0 && error == 0) error = errno;
  return error;
}

}  // namespace quadrix

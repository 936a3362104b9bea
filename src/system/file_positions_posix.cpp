// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/file_positions.h"

#include <unistd.h>

#include <cerrno>

namespace quadrix {

// Seeks through stdio but reads with pread() on the descriptor beneath, which bypasses the
// stream's buffer.
std::int64_t SeekStream(std::FILE* file, std::int64_t offset, int whence) {
  if (fseeko(file, static_cast<off_t>(offset), whence) != 0) return -1;
  return static_cast<std::int64_t>(ftello(file));
}

std::int64_t ReadStreamAt(std::FILE* file, std::int64_t offset, char* bytes, std::size_t size) {
  for (;;) {
    const ssize_t got = pread(fileno(file), bytes, size, static_cast<off_t>(offset));
    // A signal came before any byte was read, so the read is repeated.
    if (got < 0 && errno == EINTR) continue;
    return got;
  }
}

}  // namespace quadrix

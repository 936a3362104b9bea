// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/devices.h"

#include <sys/stat.h>

#include <string>

namespace quadrix {

// Follows links: whatever exists and is neither a regular file nor a folder counts.
bool IsDevice(std::string_view path) {
  struct stat status {};
  return stat(std::string(path).c_str(), &status) == 0 && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode);
}

}  // namespace quadrix

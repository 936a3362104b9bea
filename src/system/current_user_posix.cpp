// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/current_user.h"

#include <sys/stat.h>
#include <unistd.h>

namespace quadrix {

// Compares the owner lstat() reports with the effective user; when lstat() fails the answer is
// false.
bool OwnedByCurrentUser(const std::filesystem::path& file) {
  struct stat status {};
  return lstat(file.c_str(), &status) == 0 && status.st_uid == geteuid();
}

}  // namespace quadrix

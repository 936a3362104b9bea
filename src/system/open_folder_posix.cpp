// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/open_folder.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <utility>

namespace quadrix {

int OpenFolderDescriptor(int parent, const char* name) {
  return openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

OpenFolder::~OpenFolder() {
  if (descriptor_ >= 0) close(descriptor_);
}

OpenFolder::OpenFolder(OpenFolder&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}

OpenFolder& OpenFolder::operator=(OpenFolder&& other) noexcept {
  if (this != &other) {
    if (descriptor_ >= 0) close(descriptor_);
    descriptor_ = std::exchange(other.descriptor_, -1);
  }
  return *this;
}

OpenFolder OpenFolder::AtPath(const std::string& path) {
  char resolved[PATH_MAX];
  if (!realpath(path.empty() ? "." : path.c_str(), resolved)) return OpenFolder();
  return OpenFolder(OpenFolderDescriptor(AT_FDCWD, resolved));
}

OpenFolder OpenFolder::Inside(const char* name) const { return OpenFolder(OpenFolderDescriptor(descriptor_, name)); }

}  // namespace quadrix

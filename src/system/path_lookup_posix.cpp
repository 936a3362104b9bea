// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/path_lookup.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cerrno>

namespace quadrix {

// Asks the file system about paths through stat and realpath, which follow links, with lstat used
// only to recognise a link. Lookups that fail give kMissing, the unchanged path or nothing, while
// MakeFolder hands back errno.
PathKind KindOfPath(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return PathKind::kMissing;
  if (S_ISREG(status.st_mode)) return PathKind::kFile;
  if (S_ISDIR(status.st_mode)) return PathKind::kFolder;
  return PathKind::kDevice;
}

std::string ResolvedFileLink(const std::string& path) {
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
  char resolved[PATH_MAX];
  // A dangling link, or one to a folder or device, keeps the path it was given.
  if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode) || !realpath(path.c_str(), resolved)) return path;
  return resolved;
}

std::optional<std::string> RealPath(const std::string& path) {
  char resolved[PATH_MAX];
  if (!realpath(path.empty() ? "." : path.c_str(), resolved)) return std::nullopt;
  return std::string(resolved);
}

int MakeFolder(const std::string& path) { return mkdir(path.c_str(), 0777) == 0 ? 0 : errno; }

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/path_names.h"

namespace quadrix {

FolderAndName SplitFolderAndName(std::string_view path, PathRules rules) {
  const bool windows = rules == PathRules::kWindows;
  const std::string_view separators = windows ? std::string_view("/\\") : std::string_view("/");
  // "C:" belongs to the folder part, whatever follows it.
  std::size_t root = 0;
  if (windows && path.size() >= 2 && path[1] == ':' &&
      ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'))) {
    root = 2;
  }
  std::string_view rest = path.substr(root);
  // Separators at the start are the root, not the end of a name.
  std::size_t leading = 0;
  while (leading < rest.size() && separators.find(rest[leading]) != std::string_view::npos) ++leading;
  while (rest.size() > leading && separators.find(rest.back()) != std::string_view::npos) rest.remove_suffix(1);
  const std::size_t last = rest.find_last_of(separators);
  if (last == std::string_view::npos || last < leading) {
    return {std::string(path.substr(0, root + leading)), std::string(rest.substr(leading))};
  }
  // The folder without the separators between it and the name, unless they
  // are its root.
  std::size_t end = last;
  while (end > leading && separators.find(rest[end - 1]) != std::string_view::npos) --end;
  return {std::string(path.substr(0, root + end)), std::string(rest.substr(last + 1))};
}

}  // namespace quadrix

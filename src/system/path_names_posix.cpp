// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/path_names.h"

namespace quadrix {

// Treats paths as plain bytes, with no conversion and no folding of case.
std::filesystem::path PathFromUtf8(std::string_view utf8) { return std::filesystem::path(utf8); }

std::string Utf8FromPath(const std::filesystem::path& path) { return path.string(); }

bool SamePathName(std::string_view a, std::string_view b) { return a == b; }

bool PathInside(std::string_view path, std::string_view folder) {
  if (folder.empty()) return false;
  // The separator must follow the folder's name: "/ab" is not inside "/a". A folder such as "/"
  // already ends in one.
  const bool slashed = folder.back() == '/';
  return path.size() > folder.size() && path.starts_with(folder) && (slashed || path[folder.size()] == '/');
}

}  // namespace quadrix

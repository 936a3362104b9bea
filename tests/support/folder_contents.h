// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a folder holds, for tests that check which files a run left behind
// and what is in them.

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace quadrix::testing {

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Every path under the folder with the content of its regular files.
inline std::map<std::string, std::string> Contents(const std::filesystem::path& folder) {
  std::map<std::string, std::string> contents;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    contents[entry.path().lexically_relative(folder).generic_string()] = entry.is_regular_file() ? ReadFile(entry.path()) : "";
  }
  return contents;
}

}  // namespace quadrix::testing

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A path in the temporary directory that belongs to this test process alone:
// several builds' tests may run at the same time on one machine.

#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace quadrix::testing {

inline std::filesystem::path OwnTempPath(std::string_view name) {
  return std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(getpid()));
}

}  // namespace quadrix::testing

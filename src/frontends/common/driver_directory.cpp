// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/common/driver_directory.h"

#include "frontends/common/message_text.h"

#include <fstream>
#include <iterator>

#include "system/path_names.h"
#include "system/program_file.h"

namespace quadrix {

// Finds driver files by name in a list of directories and gives the bytes of the first one that
// can be read. Load and Where walk the same list, so Where names the places in the order they were
// tried.
DriverDirectory DriverDirectory::Standard() {
  std::vector<std::filesystem::path> directories = {"DRV"};
  // When the executable's path is not known, only DRV in the current directory is left.
  if (const std::optional<std::filesystem::path> executable = ProgramFile()) {
    directories.push_back(executable->parent_path() / "DRV");
    directories.push_back(executable->parent_path().parent_path() / "share" / "quadrix" / "DRV");
  }
  return DriverDirectory(std::move(directories));
}

std::optional<std::vector<std::uint8_t>> DriverDirectory::Load(std::string_view fileName) const {
  for (const std::filesystem::path& directory : directories_) {
    std::ifstream file(directory / fileName, std::ios::binary);
    if (!file) continue;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A read error discards the partial bytes and tries the next directory. An empty file still
    // counts as found and gives an empty vector, not nullopt.
    if (file.bad()) continue;
    return bytes;
  }
  return std::nullopt;
}

std::string DriverDirectory::Where() const {
  std::string where;
  for (const std::filesystem::path& directory : directories_) {
    if (!where.empty()) where += ", ";
    where += Shown(Utf8FromPath(directory.lexically_normal()));
  }
  return where;
}

}  // namespace quadrix

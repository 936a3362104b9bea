// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/common/driver_directory.h"

#include "frontends/common/message_text.h"

#include <fstream>
#include <iterator>
#include <system_error>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace quadrix {

// Under node (the browser build's launcher) /proc/self/exe is node itself;
// the program is the script node was given.
std::optional<std::filesystem::path> ExecutableFile() {
  std::error_code error;
#ifdef __EMSCRIPTEN__
  const std::filesystem::path script = emscripten_run_script_string(
      "typeof process === 'object' && process.argv.length > 1 ? process.argv[1] : ''");
  if (script.empty()) return std::nullopt;
  std::filesystem::path file = std::filesystem::weakly_canonical(script, error);
#else
  std::filesystem::path file = std::filesystem::read_symlink("/proc/self/exe", error);
#endif
  if (error) return std::nullopt;
  return file;
}

DriverDirectory DriverDirectory::Standard() {
  std::vector<std::filesystem::path> directories = {"DRV"};
  if (const std::optional<std::filesystem::path> executable = ExecutableFile()) {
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
    if (file.bad()) continue;
    return bytes;
  }
  return std::nullopt;
}

std::string DriverDirectory::Where() const {
  std::string where;
  for (const std::filesystem::path& directory : directories_) {
    if (!where.empty()) where += ", ";
    where += Shown(directory.lexically_normal().string());
  }
  return where;
}

}  // namespace quadrix

#include "frontends/common/driver_directory.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace quadrix {

DriverDirectory DriverDirectory::Standard() {
  std::vector<std::filesystem::path> directories = {"DRV"};
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    directories.push_back(executable.parent_path() / "DRV");
    directories.push_back(executable.parent_path().parent_path() / "share" / "quadrix" / "DRV");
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

}  // namespace quadrix

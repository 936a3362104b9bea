// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The graphics service's files from the driver directory "DRV": first the one
// in the current directory, then the one installed with the executable.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics_screen.h"

namespace quadrix {

class DriverDirectory : public DriverSource {
 public:
  explicit DriverDirectory(std::vector<std::filesystem::path> directories)
      : directories_(std::move(directories)) {}

  // ./DRV, then DRV beside the executable, then ../share/quadrix/DRV from it.
  static DriverDirectory Standard();

  std::optional<std::vector<std::uint8_t>> Load(std::string_view fileName) const override;
  std::string Where() const override;  // the directories, in the order searched

 private:
  std::vector<std::filesystem::path> directories_;
};

}  // namespace quadrix

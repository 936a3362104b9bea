// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The graphics service's files read once from the build's DRV directory and
// then served from memory, so that a fuzz run does no file I/O per input.

#include <map>
#include <string>

#include "platform/graphics_screen.h"

namespace quadrix::fuzz {

class CachedDrivers : public DriverSource {
 public:
  // Reads the driver and the triplex font from ./DRV or the DRV beside the
  // executable; ends the process with a message when the driver is missing,
  // since every run would then end at its first drawing.
  static const CachedDrivers& Instance();

  std::optional<std::vector<std::uint8_t>> Load(std::string_view fileName) const override;

 private:
  CachedDrivers();
  std::map<std::string, std::vector<std::uint8_t>, std::less<>> files_;
};

}  // namespace quadrix::fuzz

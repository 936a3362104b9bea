// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The graphics service's files held in memory, for unit tests of the
// graphics screen: a driver file built from a given 8×8 font, and the real
// triplex font from the build's DRV directory when a test wants it.

#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "platform/driver_format.h"
#include "platform/graphics_screen.h"

namespace quadrix::testing {

class MemoryDrivers : public DriverSource {
 public:
  std::optional<std::vector<std::uint8_t>> Load(std::string_view fileName) const override {
    const auto found = files.find(std::string(fileName));
    if (found == files.end()) return std::nullopt;
    return found->second;
  }

  void Put(std::string_view fileName, std::vector<std::uint8_t> content) {
    files[std::string(fileName)] = std::move(content);
  }
  void PutText(std::string_view fileName, std::string_view content) {
    Put(fileName, std::vector<std::uint8_t>(content.begin(), content.end()));
  }
  // Copies a file of the build's DRV directory (the tests' working directory
  // is the build directory); false when it is not there.
  bool PutFromBuild(std::string_view fileName) {
    std::ifstream in("DRV/" + std::string(fileName), std::ios::binary);
    if (!in) return false;
    Put(fileName, std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}));
    return true;
  }

  std::map<std::string, std::vector<std::uint8_t>> files;
};

// An 8×8 font (kDriverFontSize bytes) in which every glyph is blank except
// the ones given, each as its 8 rows from the top.
inline std::vector<std::uint8_t> MakeFont8x8(const std::map<std::uint8_t, std::array<std::uint8_t, 8>>& glyphs) {
  std::vector<std::uint8_t> font(kDriverFontSize, 0);
  for (const auto& [code, rows] : glyphs) {
    std::copy(rows.begin(), rows.end(), font.begin() + code * kDriverGlyphRows);
  }
  return font;
}

}  // namespace quadrix::testing

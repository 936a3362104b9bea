// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/driver_format.h"

#include <algorithm>
#include <stdexcept>

namespace quadrix {

// Splits the font off a driver image and joins the two again, so a font passed through
// MakeDriverFile and then ParseDriverFont comes back byte for byte.
std::optional<std::vector<std::uint8_t>> ParseDriverFont(const std::vector<std::uint8_t>& file) {
  // Must precede the magic comparison, which reads 24 bytes without checking where the file ends.
  if (file.size() != kDriverFileSize) return std::nullopt;
  if (!std::equal(kDriverMagic.begin(), kDriverMagic.end(), file.begin(),
                  [](char expected, std::uint8_t actual) { return static_cast<std::uint8_t>(expected) == actual; })) {
    return std::nullopt;
  }
  return std::vector<std::uint8_t>(file.begin() + kDriverFontOffset, file.end());
}

std::vector<std::uint8_t> MakeDriverFile(const std::vector<std::uint8_t>& font) {
  if (font.size() != kDriverFontSize) throw std::invalid_argument("a driver font is 256 glyphs of 8 rows");
  std::vector<std::uint8_t> file(kDriverFileSize);
  std::copy(kDriverMagic.begin(), kDriverMagic.end(), file.begin());
  // Starts at byte 24, right behind the magic, and fills the remaining 2048 of 2072 bytes exactly.
  std::copy(font.begin(), font.end(), file.begin() + kDriverFontOffset);
  return file;
}

}  // namespace quadrix

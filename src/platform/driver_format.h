// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The graphics service's driver file VGA640.DRV, as the build bakes it.
//
// Layout (all sizes in bytes):
//
//   offset  size  content
//   0       24    the magic line "QUADRIX VGA640 DRIVER 1\n" (ASCII, no NUL)
//   24      2048  the default 8×8 bitmap font: 256 glyphs in code page 437
//                 order, 8 rows each from top to bottom, one byte a row with
//                 the most significant bit as the leftmost pixel
//
// The file ends right after the font; a file of any other size, or one that
// does not start with the magic line, is not a driver.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace quadrix {

inline constexpr std::string_view kDriverMagic = "QUADRIX VGA640 DRIVER 1\n";
inline constexpr std::size_t kDriverFontOffset = kDriverMagic.size();
inline constexpr std::size_t kDriverGlyphCount = 256;
inline constexpr std::size_t kDriverGlyphRows = 8;  // one byte a row: 8 pixels wide
inline constexpr std::size_t kDriverFontSize = kDriverGlyphCount * kDriverGlyphRows;
inline constexpr std::size_t kDriverFileSize = kDriverFontOffset + kDriverFontSize;

// The 8×8 font of a driver file (kDriverFontSize bytes, glyph by glyph), or
// nothing when the file is not a driver.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> ParseDriverFont(const std::vector<std::uint8_t>& file);

// A driver file holding the given font; font must be kDriverFontSize bytes.
std::vector<std::uint8_t> MakeDriverFile(const std::vector<std::uint8_t>& font);

}  // namespace quadrix

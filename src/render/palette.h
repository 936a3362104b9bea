// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The PC's standard 16-colour palette, as the VGA's DAC is loaded for the
// colour text modes and the 640×480 16-colour mode. Colour numbers index it
// directly; the text screen and the graphics screen share it.

#include <array>
#include <cstdint>

namespace quadrix {

using Rgb = std::array<std::uint8_t, 3>;  // red, green, blue, 0-255

// The DAC's 6-bit levels 0, 21, 42, 63 scaled to 8 bits are 00, 55, AA, FF.
// Colour 6 is the one exception to "low intensity = AA": the hardware halves
// its green to 55, which turns dark yellow into brown.
inline constexpr std::array<Rgb, 16> kVgaPalette = {{
    {0x00, 0x00, 0x00},  //  0 black
    {0x00, 0x00, 0xAA},  //  1 blue
    {0x00, 0xAA, 0x00},  //  2 green
    {0x00, 0xAA, 0xAA},  //  3 cyan
    {0xAA, 0x00, 0x00},  //  4 red
    {0xAA, 0x00, 0xAA},  //  5 magenta
    {0xAA, 0x55, 0x00},  //  6 brown
    {0xAA, 0xAA, 0xAA},  //  7 light grey
    {0x55, 0x55, 0x55},  //  8 dark grey
    {0x55, 0x55, 0xFF},  //  9 light blue
    {0x55, 0xFF, 0x55},  // 10 light green
    {0x55, 0xFF, 0xFF},  // 11 light cyan
    {0xFF, 0x55, 0x55},  // 12 light red
    {0xFF, 0x55, 0xFF},  // 13 light magenta
    {0xFF, 0xFF, 0x55},  // 14 yellow
    {0xFF, 0xFF, 0xFF},  // 15 white
}};

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Colours as a terminal is told them, and the PC's 16 colours in each of the
// depths terminals offer: 24-bit truecolor, the xterm 256-colour palette, the
// 16 ANSI colours, or none at all (NO_COLOR).

#include <array>
#include <cstdint>
#include <string>

#include "render/palette.h"

namespace quadrix {

enum class ColourDepth {
  kNone,        // NO_COLOR: plain text, reverse video for a coloured background
  kAnsi16,      // SGR 30-37, 90-97
  kIndexed256,  // SGR 38;5;n
  kTrueColour,  // SGR 38;2;r;g;b
};

// From the environment's values (null when unset): NO_COLOR set and not empty
// gives kNone; COLORTERM "truecolor" or "24bit" kTrueColour; a TERM that
// contains "256color" kIndexed256; anything else kAnsi16.
ColourDepth DetectColourDepth(const char* noColor, const char* colorTerm, const char* term);

// One colour as an SGR parameter says it.
struct TermColour {
  enum class Kind : std::uint8_t { kDefault, kIndexed, kRgb };
  Kind kind = Kind::kDefault;
  std::uint32_t value = 0;  // the palette index, or 0xRRGGBB

  static constexpr TermColour Default() { return {}; }
  static constexpr TermColour Indexed(int index) { return {Kind::kIndexed, static_cast<std::uint32_t>(index)}; }
  static constexpr TermColour FromRgb(std::uint32_t rgb) { return {Kind::kRgb, rgb}; }
  bool operator==(const TermColour&) const = default;
  std::string ToString() const;  // "default", "#55ffff", "index 14"
};

// The ANSI colour of each PC colour number: the PC counts blue as 1 and red
// as 4, ANSI the other way round; 8-15 are the bright ones (SGR 90-97).
inline constexpr std::array<std::uint8_t, 16> kPcToAnsi = {
    0,   // black
    4,   // blue
    2,   // green
    6,   // cyan
    1,   // red
    5,   // magenta
    3,   // brown: ANSI's dark yellow
    7,   // light grey
    8,   // dark grey: bright black
    12,  // light blue
    10,  // light green
    14,  // light cyan
    9,   // light red
    13,  // light magenta
    11,  // yellow
    15,  // white
};

// The nearest colour of the xterm palette's fixed part (16-255: the 6×6×6
// cube and the grey ramp), leaving out 0-15, which users restyle.
int Nearest256(const Rgb& rgb);

// The PC colour number 0-15 nearest to an RGB colour (tests, and reading
// back what a terminal shows).
int NearestPcColour(const Rgb& rgb);

// A PC colour number in the given depth (kNone gives the default colour).
TermColour PcColour(int colour, ColourDepth depth);

// Appends the SGR parameters that select the colour for the text or the
// background, without the CSI and the final "m": "38;2;85;255;255".
void AppendSgrColour(std::string& out, TermColour colour, bool background);

}  // namespace quadrix

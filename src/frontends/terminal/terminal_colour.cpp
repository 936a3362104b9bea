// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/terminal/terminal_colour.h"

#include <cstdio>
#include <cstring>
#include <limits>

namespace quadrix {
namespace {

// The xterm palette's colour cube levels.
constexpr std::array<int, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};

// Takes only 16 to 255; a smaller index would make cube negative and read outside the levels. From
// 232 on it is a grey ramp, below that a three-digit number in base 6: 110 gives 94, digits 2, 3,
// 4, so 135, 175, 215.
Rgb Xterm256(int index) {
  if (index >= 232) {
    const auto grey = static_cast<std::uint8_t>(8 + 10 * (index - 232));
    return {grey, grey, grey};
  }
  const int cube = index - 16;
  return {static_cast<std::uint8_t>(kCubeLevels[cube / 36]), static_cast<std::uint8_t>(kCubeLevels[(cube / 6) % 6]),
          static_cast<std::uint8_t>(kCubeLevels[cube % 6])};
}

// Left squared, since callers only compare distances. The bytes are promoted to int, so
// differences may be negative, and the sum is at most 3 × 255² = 195075.
int DistanceSquared(const Rgb& a, const Rgb& b) {
  int sum = 0;
  for (int i = 0; i < 3; ++i) sum += (a[i] - b[i]) * (a[i] - b[i]);
  return sum;
}

}  // namespace

// The order matters: a non-empty noColor beats everything, then colorTerm must match exactly, then
// term need only contain "256color". Null counts as unset for all three, and so does an empty
// noColor.
ColourDepth DetectColourDepth(const char* noColor, const char* colorTerm, const char* term) {
  if (noColor && *noColor) return ColourDepth::kNone;
  if (colorTerm && (std::strcmp(colorTerm, "truecolor") == 0 || std::strcmp(colorTerm, "24bit") == 0)) {
    return ColourDepth::kTrueColour;
  }
  if (term && std::strstr(term, "256color")) return ColourDepth::kIndexed256;
  return ColourDepth::kAnsi16;
}

std::string TermColour::ToString() const {
  char text[16];
  switch (kind) {
    case Kind::kDefault: return "default";
    case Kind::kIndexed: std::snprintf(text, sizeof text, "index %u", value); return text;
    case Kind::kRgb: std::snprintf(text, sizeof text, "#%06x", value); return text;
  }
  return "?";
}

// Starts at 16 because users often redefine the first 16 entries, so their real colours are
// unknown. The strict comparison keeps the lowest index on a tie.
int Nearest256(const Rgb& rgb) {
  int best = 16;
  int bestDistance = std::numeric_limits<int>::max();
  for (int index = 16; index < 256; ++index) {
    const int distance = DistanceSquared(rgb, Xterm256(index));
    if (distance < bestDistance) {
      best = index;
      bestDistance = distance;
    }
  }
  return best;
}

int NearestPcColour(const Rgb& rgb) {
  int best = 0;
  int bestDistance = std::numeric_limits<int>::max();
  for (int colour = 0; colour < 16; ++colour) {
    const int distance = DistanceSquared(rgb, kVgaPalette[colour]);
    if (distance < bestDistance) {
      best = colour;
      bestDistance = distance;
    }
  }
  return best;
}

// Only the low four bits of colour count, so 17 is treated as 1 and no table is read out of range.
TermColour PcColour(int colour, ColourDepth depth) {
  const Rgb& rgb = kVgaPalette[colour & 0x0F];
  switch (depth) {
    case ColourDepth::kNone: return TermColour::Default();
    // The PC and ANSI number their colours differently: blue is 1 on the PC but 4 in ANSI.
    case ColourDepth::kAnsi16: return TermColour::Indexed(kPcToAnsi[colour & 0x0F]);
    case ColourDepth::kIndexed256: {
      static const std::array<int, 16> nearest = [] {  // searched once, not for every cell of every frame
        std::array<int, 16> table{};
        for (int c = 0; c < 16; ++c) table[c] = Nearest256(kVgaPalette[c]);
        return table;
      }();
      return TermColour::Indexed(nearest[colour & 0x0F]);
    }
    case ColourDepth::kTrueColour:
      // Red goes in bits 16-23, green in 8-15 and blue in 0-7, the layout AppendSgrColour takes
      // apart again.
      return TermColour::FromRgb((std::uint32_t{rgb[0]} << 16) | (std::uint32_t{rgb[1]} << 8) | rgb[2]);
  }
  return TermColour::Default();
}

// Appends bare parameters without the ESC [ before or the m after, so a caller can join several
// with semicolons in one sequence.
void AppendSgrColour(std::string& out, TermColour colour, bool background) {
  switch (colour.kind) {
    case TermColour::Kind::kDefault:
      out += background ? "49" : "39";
      return;
    case TermColour::Kind::kIndexed:
      if (colour.value < 8) {
        out += std::to_string((background ? 40 : 30) + colour.value);
      } else if (colour.value < 16) {
        // The bright colours have their own range, counted from 8: value 12 gives 94 as foreground
        // and 104 as background.
        out += std::to_string((background ? 100 : 90) + colour.value - 8);
      } else {
        out += background ? "48;5;" : "38;5;";
        out += std::to_string(colour.value);
      }
      return;
    case TermColour::Kind::kRgb:
      out += background ? "48;2;" : "38;2;";
      out += std::to_string((colour.value >> 16) & 0xFF) + ";" + std::to_string((colour.value >> 8) & 0xFF) + ";" +
             std::to_string(colour.value & 0xFF);
      return;
  }
}

}  // namespace quadrix

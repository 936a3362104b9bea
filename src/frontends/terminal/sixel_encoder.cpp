#include "frontends/terminal/sixel_encoder.h"

// A sixel band is six pixel rows. For each colour present in a band, one pass
// over its columns sends a character per column whose six bits say which of
// the six pixels have that colour; runs of one character are sent as
// "!count char". A pass ends with "$" (back to the band's left edge), a band
// with "-" (down to the next).

#include <array>

#include "render/palette.h"

namespace quadrix {
namespace {

constexpr int kBandRows = 6;
constexpr char kSixelBase = '?';  // the character for no pixel set
constexpr int kShortestRun = 4;   // from here on "!n c" is shorter than the run

// Sixel colours are given in percent.
int Percent(std::uint8_t level) { return (level * 100 + 127) / 255; }

void AppendRun(std::string& out, char sixel, int count) {
  if (count >= kShortestRun) {
    out += '!';
    out += std::to_string(count);
    out += sixel;
  } else {
    out.append(static_cast<std::size_t>(count), sixel);
  }
}

}  // namespace

void AppendSixel(const std::vector<std::uint8_t>& colours, int width, int height, std::string& out) {
  std::array<bool, 16> used{};
  for (const std::uint8_t colour : colours) used[colour & 0x0F] = true;
  // DCS q with pixel aspect 1:1 (P1 = 0 is 2:1 in some terminals), raster
  // attributes for the size.
  out += "\x1bP0;1;0q\"1;1;" + std::to_string(width) + ";" + std::to_string(height);
  for (int colour = 0; colour < 16; ++colour) {
    if (!used[colour]) continue;
    const Rgb& rgb = kVgaPalette[colour];
    out += "#" + std::to_string(colour) + ";2;" + std::to_string(Percent(rgb[0])) + ";" +
           std::to_string(Percent(rgb[1])) + ";" + std::to_string(Percent(rgb[2]));
  }
  std::vector<std::array<std::uint8_t, 16>> bits(static_cast<std::size_t>(width));
  for (int top = 0; top < height; top += kBandRows) {
    if (top > 0) out += '-';  // none after the last band: it would move below the image
    std::array<bool, 16> inBand{};
    for (auto& column : bits) column.fill(0);
    for (int row = 0; row < kBandRows && top + row < height; ++row) {
      const std::uint8_t* line = &colours[static_cast<std::size_t>(top + row) * width];
      for (int x = 0; x < width; ++x) {
        const int colour = line[x] & 0x0F;
        bits[x][colour] |= static_cast<std::uint8_t>(1 << row);
        inBand[colour] = true;
      }
    }
    bool firstPass = true;
    for (int colour = 0; colour < 16; ++colour) {
      if (!inBand[colour]) continue;
      if (!firstPass) out += '$';
      firstPass = false;
      out += '#' + std::to_string(colour);
      // Trailing empty columns need not be sent.
      int end = width;
      while (end > 0 && bits[end - 1][colour] == 0) --end;
      char run = 0;
      int count = 0;
      for (int x = 0; x < end; ++x) {
        const char sixel = static_cast<char>(kSixelBase + bits[x][colour]);
        if (sixel == run) {
          ++count;
          continue;
        }
        if (count > 0) AppendRun(out, run, count);
        run = sixel;
        count = 1;
      }
      if (count > 0) AppendRun(out, run, count);
    }
  }
  out += "\x1b\\";
}

}  // namespace quadrix

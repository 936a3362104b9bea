// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/terminal/sixel_encoder.h"

// A sixel band is six pixel rows. For each colour present in a band, one pass
// over its columns sends a character per column whose six bits say which of
// the six pixels have that colour; runs of one character are sent as
// "!count char". A pass ends with "$" (back to the band's left edge), a band
// with "-" (down to the next). The image is sent with P2 = 1: a pixel no pass
// sets stays as the terminal showed it, which lets an update send only the
// pixels that changed.

#include <algorithm>
#include <array>

#include "render/palette.h"

namespace quadrix {
namespace {

constexpr int kBandRows = 6;
constexpr char kSixelBase = '?';  // the character for no pixel set
constexpr int kShortestRun = 4;   // from here on "!n c" is shorter than the run
constexpr int kTransparent = 16;  // a pixel that is not painted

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

// colourAt(x, y) gives the colour of a pixel of the width × height image, or
// kTransparent for one to leave as it is.
template <typename ColourAt>
void Encode(int width, int height, ColourAt colourAt, bool opaque, std::string& out) {
  std::array<bool, 16> used{};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int colour = colourAt(x, y);
      if (colour != kTransparent) used[colour] = true;
    }
  }
  // DCS q with pixel aspect 1:1 (P1 = 0 is 2:1 in some terminals), pixels
  // not set left as they are (P2 = 1) unless opaque, raster attributes for
  // the size.
  out += opaque ? "\x1bP0;0;0q\"1;1;" : "\x1bP0;1;0q\"1;1;";
  out += std::to_string(width) + ";" + std::to_string(height);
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
      for (int x = 0; x < width; ++x) {
        const int colour = colourAt(x, top + row);
        if (colour == kTransparent) continue;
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

}  // namespace

void AppendSixel(const std::vector<std::uint8_t>& colours, int width, int height, std::string& out, bool opaque) {
  Encode(
      width, height, [&](int x, int y) { return colours[static_cast<std::size_t>(y) * width + x] & 0x0F; }, opaque,
      out);
}

PixelBounds ChangedPixels(const std::vector<std::uint8_t>& colours, const std::vector<std::uint8_t>& before, int width) {
  PixelBounds rect{width, 0, 0, 0};
  const int height = width > 0 ? static_cast<int>(colours.size() / width) : 0;
  bool any = false;
  for (int y = 0; y < height; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * width;
    int first = -1, last = -1;
    for (int x = 0; x < width; ++x) {
      if (colours[row + x] == before[row + x]) continue;
      if (first < 0) first = x;
      last = x;
    }
    if (first < 0) continue;
    if (!any) rect.top = y;
    any = true;
    rect.bottom = y + 1;
    rect.left = std::min(rect.left, first);
    rect.right = std::max(rect.right, last + 1);
  }
  return any ? rect : PixelBounds{};
}

void AppendSixelChanges(const std::vector<std::uint8_t>& colours, const std::vector<std::uint8_t>& before, int width,
                        const PixelBounds& rect, std::string& out) {
  Encode(
      rect.right - rect.left, rect.bottom - rect.top,
      [&](int x, int y) {
        const std::size_t at = static_cast<std::size_t>(rect.top + y) * width + rect.left + x;
        return colours[at] == before[at] ? kTransparent : colours[at] & 0x0F;
      },
      false, out);
}

}  // namespace quadrix

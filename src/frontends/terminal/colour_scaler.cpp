// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/terminal/colour_scaler.h"

#include <algorithm>

#include "render/palette.h"

namespace quadrix {
namespace {

// Reduces or enlarges a screen of colour numbers by giving each target pixel one number picked
// from its source block, never a blend, then looks the numbers up in the palette for RGB.
// ScalePicture builds on ScaleColours, so both agree pixel for pixel.
constexpr int kWidth = GraphicsScreen::kWidth;
constexpr int kHeight = GraphicsScreen::kHeight;

}  // namespace

std::vector<std::uint8_t> ScaleColours(const GraphicsPixels& pixels, int width, int height) {
  std::vector<std::uint8_t> colours(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    const int top = y * kHeight / height;
    // When enlarging, several target rows can share one source row, so the block keeps at least
    // one; top is below kHeight, so top + 1 stays in range.
    const int bottom = std::max(top + 1, (y + 1) * kHeight / height);
    for (int x = 0; x < width; ++x) {
      const int left = x * kWidth / width;
      const int right = std::max(left + 1, (x + 1) * kWidth / width);
      std::array<int, 16> counts{};
      for (int sy = top; sy < bottom; ++sy) {
        const std::uint8_t* row = &pixels[static_cast<std::size_t>(sy) * kWidth];
        for (int sx = left; sx < right; ++sx) ++counts[row[sx] & 0x0F];
      }
      int colour = 0;
      for (int c = 1; c < 16; ++c) {
        // Black loses to a single other pixel: counts of 3 for 0 and 1 for 4 give 4. Between other
        // colours a tie keeps the lower number.
        if (counts[c] > counts[colour] || (colour == 0 && counts[c] > 0)) colour = c;
      }
      colours[static_cast<std::size_t>(y) * width + x] = static_cast<std::uint8_t>(colour);
    }
  }
  return colours;
}

std::vector<std::uint8_t> ScalePicture(const GraphicsPixels& pixels, int width, int height) {
  const std::vector<std::uint8_t> colours = ScaleColours(pixels, width, height);
  std::vector<std::uint8_t> rgb;
  rgb.reserve(colours.size() * 3);
  for (const std::uint8_t colour : colours) {
    rgb.insert(rgb.end(), kVgaPalette[colour].begin(), kVgaPalette[colour].end());
  }
  return rgb;
}

}  // namespace quadrix

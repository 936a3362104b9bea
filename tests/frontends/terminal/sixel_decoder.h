// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads a sixel image back into colour registers and pixels, as a terminal
// would paint it, so that a test can compare it with the PC's screen.

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "render/palette.h"

namespace quadrix::testing {

struct SixelImage {
  int width = 0, height = 0;
  std::map<int, Rgb> registers;  // as the image defined them
  std::vector<int> pixels;       // register numbers, row by row; -1 where nothing was painted
};

// The last complete sixel image (ESC P … q … ESC \) in the bytes.
std::optional<SixelImage> DecodeLastSixel(std::string_view bytes);

// The sixel images in the bytes painted one over the other, as a terminal
// keeps them: each at the cell the cursor was moved to (CSI row ; column H)
// just before it, in cells of the given pixels; -1 where none painted.
struct SixelCanvas {
  int width = 0, height = 0;  // of the terminal, in pixels
  std::vector<int> pixels;
  int At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};
SixelCanvas PaintSixels(std::string_view bytes, int columns, int rows, int cellWidth, int cellHeight);

// The first complete sixel image in the bytes (the whole picture that later
// ones may update).
std::optional<SixelImage> DecodeFirstSixel(std::string_view bytes);

// Whether the canvas shows the 640 × 480 colour numbers from left, top, each
// as a square of factor × factor pixels.
bool CanvasShows(const SixelCanvas& canvas, const std::uint8_t* pixels, int left, int top, int factor);

}  // namespace quadrix::testing

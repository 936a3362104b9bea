// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads the last kitty picture (a PNG in base64 chunks) back into PC colour
// numbers, so that a test can compare it with the PC's screen.

#include <optional>
#include <string_view>
#include <vector>

namespace quadrix::testing {

struct KittyImage {
  int width = 0, height = 0;
  std::vector<int> colours;  // the PC colour nearest each pixel, row by row
};

std::optional<KittyImage> DecodeLastKittyPng(std::string_view bytes);

// The kitty pictures in the bytes as the terminal shows them at the end: each
// at the cell the cursor was moved to just before it, in cells of the given
// pixels (each picture's pixels one to one: the program sends them at the
// cells' size), higher z over lower, later over earlier; "delete all" and
// "delete image i" taken into account. -1 where none is.
struct KittyCanvas {
  int width = 0, height = 0;
  std::vector<int> colours;
  int At(int x, int y) const { return colours[static_cast<std::size_t>(y) * width + x]; }
};
KittyCanvas PaintKittyPictures(std::string_view bytes, int columns, int rows, int cellWidth, int cellHeight);

}  // namespace quadrix::testing

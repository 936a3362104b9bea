// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture of colour numbers 0-15, one byte a pixel, row by row from the top
// left: what the renderers produce and the PNG writer and the window consume.

#include <cstdint>
#include <string>
#include <vector>

namespace quadrix {

struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width × height colour numbers

  IndexedImage() = default;
  IndexedImage(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, 0) {}

  std::uint8_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  bool operator==(const IndexedImage&) const = default;
  std::string ToString() const { return std::to_string(width) + "x" + std::to_string(height) + " indexed image"; }
};

}  // namespace quadrix

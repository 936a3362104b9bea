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

}  // namespace quadrix::testing

#pragma once
// Reads a sixel image back into colour registers and pixels, as a terminal
// would paint it, so that a test can compare it with the PC's screen.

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

}  // namespace quadrix::testing

#pragma once
// A picture of PC colour numbers as a sixel image with a fixed palette: one
// colour register per PC colour the picture uses, set to that colour's RGB,
// so that the terminal shows the 16 colours and nothing in between.

#include <cstdint>
#include <string>
#include <vector>

namespace quadrix {

// Appends the whole DCS sequence for width × height colour numbers (0-15),
// row by row. Every pixel is painted, black too, so that the image covers
// whatever was shown before it.
void AppendSixel(const std::vector<std::uint8_t>& colours, int width, int height, std::string& out);

}  // namespace quadrix

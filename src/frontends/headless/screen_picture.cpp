#include "frontends/headless/screen_picture.h"

#include <vector>

#include "frontends/headless/png_writer.h"

namespace quadrix {
namespace {

// The standard 16-colour palette of the PC's VGA.
constexpr std::array<Rgb, 16> kPalette = {{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};

}  // namespace

std::string WriteScreenPng(const Pc& pc, const std::string& path) {
  if (pc.graphics.IsOpen()) {
    const auto& pixels = pc.graphics.Pixels();
    return WriteIndexedPng(path, GraphicsScreen::kWidth, GraphicsScreen::kHeight,
                           std::vector<std::uint8_t>(pixels.begin(), pixels.end()), kPalette);
  }
  // Text mode: rendered in the console font once the renderer is there.
  return "text-mode PNG output is not available yet";
}

}  // namespace quadrix

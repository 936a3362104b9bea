#include "render/screen_picture.h"

#include "render/png_writer.h"
#include "render/text_renderer.h"

namespace quadrix {
namespace {

IndexedImage ScreenPicture(const Pc& pc) {
  if (!pc.graphics.IsOpen()) return RenderText(pc.text, TextRenderOptions{.blinkVisible = true, .cursorVisible = false});
  IndexedImage image(GraphicsScreen::kWidth, GraphicsScreen::kHeight);
  const auto& pixels = pc.graphics.Pixels();
  image.pixels.assign(pixels.begin(), pixels.end());
  return image;
}

}  // namespace

std::string WriteScreenPng(const Pc& pc, const std::string& path) {
  return WriteIndexedPng(path, ScreenPicture(pc), kVgaPalette);
}

}  // namespace quadrix

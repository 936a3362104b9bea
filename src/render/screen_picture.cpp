// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/screen_picture.h"

#include "render/png_writer.h"
#include "render/text_renderer.h"

namespace quadrix {

// Turns the PC's current screen into an image, and that image into PNG bytes. An open graphics
// screen takes precedence over the text screen, which is drawn without its cursor.
IndexedImage ScreenPicture(const Pc& pc) {
  if (!pc.graphics.IsOpen()) return RenderText(pc.text, TextRenderOptions{.blinkVisible = true, .cursorVisible = false});
  IndexedImage image(GraphicsScreen::kWidth, GraphicsScreen::kHeight);
  const auto& pixels = pc.graphics.Pixels();
  image.pixels.assign(pixels.begin(), pixels.end());
  return image;
}

std::string EncodeScreenPng(const Pc& pc, std::string& png) {
  const std::optional<std::vector<std::uint8_t>> bytes = EncodeIndexedPng(ScreenPicture(pc), kVgaPalette);
  // On failure `png` keeps its previous contents, since it is assigned only after encoding
  // succeeds.
  if (!bytes) return "das PNG-Bild kann nicht erzeugt werden";
  png.assign(bytes->begin(), bytes->end());
  return "";
}

}  // namespace quadrix

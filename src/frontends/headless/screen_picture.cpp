/*
 * Turns what the screen shows into an image of palette indices, encodes that as a PNG in memory
 * and puts it into a file through a pending output.
 */
#include "frontends/headless/screen_picture.h"

#include "frontends/headless/pending_output.h"
#include "frontends/headless/png_writer.h"
#include "render/text_renderer.h"

namespace quadrix {

IndexedImage ScreenPicture(const Pc& pc) {
  // Blinking text is drawn as visible and the cursor is left out, so the picture does not depend
  // on the moment within a blink.
  if (!pc.graphics.IsOpen()) return RenderText(pc.text, TextRenderOptions{.blinkVisible = true, .cursorVisible = false});
  IndexedImage image(GraphicsScreen::kWidth, GraphicsScreen::kHeight);
  const auto& pixels = pc.graphics.Pixels();
  image.pixels.assign(pixels.begin(), pixels.end());
  return image;
}

std::string EncodeScreenPng(const Pc& pc, std::string& png) { return EncodeIndexedPng(ScreenPicture(pc), kVgaPalette, png); }

std::string WriteScreenPng(const Pc& pc, const std::string& path) {
  std::string png;
  // Encoding comes before the file is created, and Commit() comes last, so an error reported by an
  // earlier step returns without committing anything.
  if (std::string error = EncodeScreenPng(pc, png); !error.empty()) return error;
  auto created = PendingOutput::Create(path);
  if (auto* message = std::get_if<std::string>(&created)) return *message;
  PendingOutput& file = *std::get<std::unique_ptr<PendingOutput>>(created);
  file.Write(png);
  if (std::string error = file.Finish(); !error.empty()) return error;
  return file.Commit();
}

}  // namespace quadrix

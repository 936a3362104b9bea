// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window that shows the PC's screen: one resizable, HiDPI-aware window
// whose 4:3 picture area shows the last frame handed to it, sharply scaled.
//
// With a graphics card, SDL's renderer scales the frame (whole factors, then
// a smooth last step). Without one (a software OpenGL or none at all, as
// under Xvfb), the frame is scaled in software into the window surface, and
// only what changed since the last frame is drawn and sent. A renderer named
// in SDL_RENDER_DRIVER is used as it is.

#include <cstdint>
#include <memory>
#include <string>

#include <SDL.h>

#include "render/picture_geometry.h"
#include "render/indexed_image.h"

namespace quadrix {

// Puts frames into the window; one kind for each way of drawing.
class FramePresenter {
 public:
  virtual ~FramePresenter() = default;
  // `wholeWindow`: the window lost its content (resize, expose) and needs all
  // of it, not only what changed.
  virtual void Show(const IndexedImage& frame, bool wholeWindow) = 0;
  // The renderer lost its textures (device reset).
  virtual void DropTextures() {}
};

class SdlWindow {
 public:
  // Needs SDL's video subsystem. Returns null (and the reason in `error`)
  // when no window can be made.
  static std::unique_ptr<SdlWindow> Open(std::string& error);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Presents the frame (colour numbers in the 16-colour palette).
  void Show(const IndexedImage& frame, bool wholeWindow) { presenter_->Show(frame, wholeWindow); }
  void DropTextures() { presenter_->DropTextures(); }
  void ToggleFullscreen();

 private:
  SdlWindow(SDL_Window* window, std::unique_ptr<FramePresenter> presenter)
      : window_(window), presenter_(std::move(presenter)) {}

  SDL_Window* window_;
  std::unique_ptr<FramePresenter> presenter_;
  PixelRect windowed_;  // the window's place and size before full screen
};

}  // namespace quadrix

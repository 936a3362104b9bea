#pragma once
// The window that shows the PC's screen: one resizable, HiDPI-aware window
// whose 4:3 picture area shows the last frame handed to it, sharply scaled.

#include <cstdint>
#include <memory>
#include <string>

#include <SDL.h>

#include "frontends/sdl/picture_geometry.h"
#include "render/indexed_image.h"

namespace quadrix {

class SdlWindow {
 public:
  // Needs SDL's video subsystem. Returns null (and the reason in `error`)
  // when no window can be made.
  static std::unique_ptr<SdlWindow> Open(std::string& error);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Uploads the frame (colour numbers in the 16-colour palette) and presents it.
  void Show(const IndexedImage& frame);
  void ToggleFullscreen();
  // The renderer lost its textures (device reset): they are made anew.
  void DropTextures();

  std::uint32_t Id() const { return SDL_GetWindowID(window_); }
  PixelSize DrawableSize() const;

 private:
  SdlWindow(SDL_Window* window, SDL_Renderer* renderer, bool smoothScaling);
  SDL_Texture* FrameTexture(int width, int height);
  SDL_Texture* PrescaledTexture(PixelSize size);
  void Upload(SDL_Texture* texture, const IndexedImage& frame);

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  bool smoothScaling_;  // the renderer can draw into textures and scale them cheaply
  SDL_Texture* frame_ = nullptr;
  PixelSize frameSize_{};
  SDL_Texture* prescaled_ = nullptr;
  PixelSize prescaledSize_{};
};

}  // namespace quadrix

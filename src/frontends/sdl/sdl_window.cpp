// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/sdl/sdl_window.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "render/surface_scaler.h"
#include "numbers/x87_control.h"
#include "render/palette.h"

namespace quadrix {
namespace {

constexpr char kTitle[] = "Quadrix 3.0";
// Room left for the title bar and frame of the window manager.
constexpr int kDecorationAllowance = 48;
// The rows of a text cell: a changed cell is redrawn as a band of this height.
constexpr int kChangeBandHeight = 16;

std::array<std::uint32_t, 16> PaletteIn(const SDL_PixelFormat* format) {
  std::array<std::uint32_t, 16> mapped{};
  for (std::size_t i = 0; i < mapped.size(); ++i) {
    mapped[i] = SDL_MapRGB(format, kVgaPalette[i][0], kVgaPalette[i][1], kVgaPalette[i][2]);
  }
  return mapped;
}

// SDL's renderer: the frame as a texture, scaled by the graphics card.
class RendererPresenter : public FramePresenter {
 public:
  RendererPresenter(SDL_Renderer* renderer, bool smoothScaling)
      : renderer_(renderer), smoothScaling_(smoothScaling) {
    SDL_PixelFormat* format = SDL_AllocFormat(SDL_PIXELFORMAT_ARGB8888);
    palette_ = PaletteIn(format);
    SDL_FreeFormat(format);
  }
  ~RendererPresenter() override {
    DropTextures();
    SDL_DestroyRenderer(renderer_);
  }

  void DropTextures() override {
    if (frame_) SDL_DestroyTexture(frame_);
    if (prescaled_) SDL_DestroyTexture(prescaled_);
    frame_ = prescaled_ = nullptr;
    frameSize_ = prescaledSize_ = {};
  }

  void Show(const IndexedImage& frame, bool) override {
    SDL_Texture* texture = FrameTexture({frame.width, frame.height});
    if (!texture) return;
    Upload(texture, frame);

    PixelSize drawable;
    SDL_GetRendererOutputSize(renderer_, &drawable.width, &drawable.height);
    const PixelRect area = PictureRect(drawable.width, drawable.height);
    const SDL_Rect target{area.x, area.y, area.width, area.height};
    const PixelSize source{frame.width, frame.height};
    const PixelSize targetSize{area.width, area.height};

    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (IntegerScaled(source, targetSize) || !smoothScaling_) {
      SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
      SDL_RenderCopy(renderer_, texture, nullptr, &target);
    } else {
      // Whole factors with nearest-neighbour sampling, then a smooth last
      // step: pixel edges blend over at most one window pixel.
      const PixelSize factors = PrescaleFactors(source, targetSize);
      SDL_Texture* prescaled = PrescaledTexture({source.width * factors.width, source.height * factors.height});
      if (prescaled && SDL_SetRenderTarget(renderer_, prescaled) == 0) {
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
        SDL_RenderCopy(renderer_, texture, nullptr, nullptr);
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderCopy(renderer_, prescaled, nullptr, &target);
      } else {
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        SDL_RenderCopy(renderer_, texture, nullptr, &target);
      }
    }
    SDL_RenderPresent(renderer_);
    HoldProgramControlWord();  // the renderer's driver may have changed it
  }

 private:
  SDL_Texture* FrameTexture(PixelSize size) {
    if (frame_ && frameSize_ == size) return frame_;
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, size.width,
                               size.height);
    frameSize_ = frame_ ? size : PixelSize{};
    return frame_;
  }

  SDL_Texture* PrescaledTexture(PixelSize size) {
    if (prescaled_ && prescaledSize_ == size) return prescaled_;
    if (prescaled_) SDL_DestroyTexture(prescaled_);
    prescaled_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, size.width,
                                   size.height);
    prescaledSize_ = prescaled_ ? size : PixelSize{};
    if (prescaled_) SDL_SetTextureScaleMode(prescaled_, SDL_ScaleModeLinear);
    return prescaled_;
  }

  void Upload(SDL_Texture* texture, const IndexedImage& frame) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return;
    for (int y = 0; y < frame.height; ++y) {
      auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) +
                                                   static_cast<std::ptrdiff_t>(y) * pitch);
      const std::uint8_t* in = frame.pixels.data() + static_cast<std::size_t>(y) * frame.width;
      for (int x = 0; x < frame.width; ++x) out[x] = palette_[in[x] & 0x0F];
    }
    SDL_UnlockTexture(texture);
  }

  SDL_Renderer* renderer_;
  bool smoothScaling_;
  std::array<std::uint32_t, 16> palette_{};
  SDL_Texture* frame_ = nullptr;
  PixelSize frameSize_{};
  SDL_Texture* prescaled_ = nullptr;
  PixelSize prescaledSize_{};
};

// The window surface, drawn in software: only the changed bands are scaled
// and sent to the display.
class SurfacePresenter : public FramePresenter {
 public:
  explicit SurfacePresenter(SDL_Window* window) : window_(window) {}

  void Show(const IndexedImage& frame, bool wholeWindow) override {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);  // made anew after a resize
    if (!surface || surface->format->BytesPerPixel != 4) return;
    const PixelRect picture = PictureRect(surface->w, surface->h);
    const bool whole = wholeWindow || surface != surface_ || !(picture == picture_);
    surface_ = surface;
    picture_ = picture;

    std::vector<PixelRect> regions = whole ? std::vector<PixelRect>{{0, 0, frame.width, frame.height}}
                                           : ChangedBands(shown_, frame, kChangeBandHeight);
    shown_ = frame;
    if (regions.empty()) return;
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    if (whole) {
      SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
      palette_ = PaletteIn(surface->format);
    }
    std::vector<SDL_Rect> sent;
    for (const PixelRect& region : regions) {
      ScaleRegion(frame, picture, region, palette_, static_cast<std::uint32_t*>(surface->pixels), surface->pitch);
      const PixelRect target = WindowRegion({frame.width, frame.height}, picture,
                                            RegionToRedraw({frame.width, frame.height}, region));
      sent.push_back({target.x, target.y, target.width, target.height});
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (whole) {
      SDL_UpdateWindowSurface(window_);
    } else {
      SDL_UpdateWindowSurfaceRects(window_, sent.data(), static_cast<int>(sent.size()));
    }
  }

 private:
  SDL_Window* window_;
  SDL_Surface* surface_ = nullptr;
  PixelRect picture_{};
  std::array<std::uint32_t, 16> palette_{};
  IndexedImage shown_;
};

bool Contains(std::string_view text, std::string_view word) {
  const auto lower = [](unsigned char c) { return static_cast<char>(std::tolower(c)); };
  std::string haystack(text);
  std::transform(haystack.begin(), haystack.end(), haystack.begin(), lower);
  return haystack.find(word) != std::string::npos;
}

bool CanScaleSmoothly(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED) &&
         (info.flags & SDL_RENDERER_TARGETTEXTURE);
}

// True for a renderer that runs on a graphics card. SDL counts an OpenGL
// renderer as accelerated even when OpenGL itself draws in software (Mesa's
// llvmpipe under Xvfb or in a virtual machine); that one is slower than
// scaling in software ourselves and costs many threads' time for a blink.
bool OnAGraphicsCard(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (!CanScaleSmoothly(renderer) || SDL_GetRendererInfo(renderer, &info) != 0) return false;
  const std::string_view name = info.name ? info.name : "";
  if (name.starts_with("opengl")) {
    // The renderer's context is current on this thread now.
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* glRenderer = getString ? getString(kGlRenderer) : nullptr;
    const std::string_view description = glRenderer ? reinterpret_cast<const char*>(glRenderer) : "";
    for (std::string_view software : {"llvmpipe", "softpipe", "software", "swrast"}) {
      if (Contains(description, software)) return false;
    }
  }
  return true;
}

std::unique_ptr<FramePresenter> MakePresenter(SDL_Window* window, std::string& error) {
  // No vsync: presenting must not hold up a plot that presents as it goes.
  // A renderer named in SDL_RENDER_DRIVER is taken as it is.
  if (const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER); chosen && *chosen) {
    if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0)) {
      return std::make_unique<RendererPresenter>(renderer, CanScaleSmoothly(renderer));
    }
  }
  if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED)) {
    if (OnAGraphicsCard(renderer)) return std::make_unique<RendererPresenter>(renderer, true);
    SDL_DestroyRenderer(renderer);
  }
  // The window surface straight on the display, not through OpenGL again.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Surface* surface = SDL_GetWindowSurface(window); surface && surface->format->BytesPerPixel == 4) {
    return std::make_unique<SurfacePresenter>(window);
  }
  if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE)) {
    return std::make_unique<RendererPresenter>(renderer, false);
  }
  error = SDL_GetError();
  return nullptr;
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(std::string& error) {
  SDL_Rect usable{};
  PixelSize size = StartWindowSize(0, 0);
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
    size = StartWindowSize(usable.w, usable.h - kDecorationAllowance);
  }
  SDL_Window* window =
      SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window, 320, 240);
  std::unique_ptr<FramePresenter> presenter = MakePresenter(window, error);
  if (!presenter) {
    SDL_DestroyWindow(window);
    return nullptr;
  }
  return std::unique_ptr<SdlWindow>(new SdlWindow(window, std::move(presenter)));
}

SdlWindow::~SdlWindow() {
  presenter_.reset();
  SDL_DestroyWindow(window_);
}

// Without a window manager nobody moves the window for full screen or gives
// it back its size afterwards: X keeps the window where it stood, grown to
// the display's size and cut off at the display's edge. So the window is put
// at the display's corner before, and its place and size restored after.
void SdlWindow::ToggleFullscreen() {
  const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (!fullscreen) {
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
    SDL_Rect display{};
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display) == 0) {
      SDL_SetWindowPosition(window_, display.x, display.y);
      SDL_SetWindowSize(window_, display.w, display.h);
    }
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    SDL_SetWindowFullscreen(window_, 0);
    if (windowed_.width > 0 && windowed_.height > 0) {
      SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
      SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
  }
}

}  // namespace quadrix

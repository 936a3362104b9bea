#include "frontends/sdl/sdl_window.h"

#include <array>
#include <cstring>

#include "render/palette.h"

namespace quadrix {
namespace {

constexpr char kTitle[] = "Quadrix 3.0";
// Room left for the title bar and frame of the window manager.
constexpr int kDecorationAllowance = 48;

constexpr std::array<std::uint32_t, 16> MakeArgbPalette() {
  std::array<std::uint32_t, 16> argb{};
  for (std::size_t i = 0; i < argb.size(); ++i) {
    const Rgb& c = kVgaPalette[i];
    argb[i] = 0xFF000000u | (std::uint32_t{c[0]} << 16) | (std::uint32_t{c[1]} << 8) | c[2];
  }
  return argb;
}

constexpr std::array<std::uint32_t, 16> kArgbPalette = MakeArgbPalette();

SDL_Renderer* CreateRenderer(SDL_Window* window) {
  // No vsync: presenting must not hold up a plot that presents as it goes.
  if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0)) return renderer;
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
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
  SDL_Renderer* renderer = CreateRenderer(window);
  if (!renderer) {
    error = SDL_GetError();
    SDL_DestroyWindow(window);
    return nullptr;
  }
  // The smooth second step costs little on a graphics card and much in
  // software; without one the picture is scaled nearest-neighbour only.
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  const bool smooth = (info.flags & SDL_RENDERER_ACCELERATED) && (info.flags & SDL_RENDERER_TARGETTEXTURE);
  return std::unique_ptr<SdlWindow>(new SdlWindow(window, renderer, smooth));
}

SdlWindow::SdlWindow(SDL_Window* window, SDL_Renderer* renderer, bool smoothScaling)
    : window_(window), renderer_(renderer), smoothScaling_(smoothScaling) {}

SdlWindow::~SdlWindow() {
  DropTextures();
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
}

void SdlWindow::DropTextures() {
  if (frame_) SDL_DestroyTexture(frame_);
  if (prescaled_) SDL_DestroyTexture(prescaled_);
  frame_ = prescaled_ = nullptr;
  frameSize_ = prescaledSize_ = {};
}

PixelSize SdlWindow::DrawableSize() const {
  PixelSize size;
  if (SDL_GetRendererOutputSize(renderer_, &size.width, &size.height) != 0) {
    SDL_GetWindowSize(window_, &size.width, &size.height);
  }
  return size;
}

void SdlWindow::ToggleFullscreen() {
  const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

SDL_Texture* SdlWindow::FrameTexture(int width, int height) {
  if (frame_ && frameSize_ == PixelSize{width, height}) return frame_;
  if (frame_) SDL_DestroyTexture(frame_);
  frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
  frameSize_ = frame_ ? PixelSize{width, height} : PixelSize{};
  return frame_;
}

SDL_Texture* SdlWindow::PrescaledTexture(PixelSize size) {
  if (prescaled_ && prescaledSize_ == size) return prescaled_;
  if (prescaled_) SDL_DestroyTexture(prescaled_);
  prescaled_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, size.width, size.height);
  prescaledSize_ = prescaled_ ? size : PixelSize{};
  if (prescaled_) SDL_SetTextureScaleMode(prescaled_, SDL_ScaleModeLinear);
  return prescaled_;
}

void SdlWindow::Upload(SDL_Texture* texture, const IndexedImage& frame) {
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return;
  for (int y = 0; y < frame.height; ++y) {
    auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch);
    const std::uint8_t* in = frame.pixels.data() + static_cast<std::size_t>(y) * frame.width;
    for (int x = 0; x < frame.width; ++x) out[x] = kArgbPalette[in[x] & 0x0F];
  }
  SDL_UnlockTexture(texture);
}

void SdlWindow::Show(const IndexedImage& frame) {
  SDL_Texture* texture = FrameTexture(frame.width, frame.height);
  if (!texture) return;
  Upload(texture, frame);

  const PixelSize drawable = DrawableSize();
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
}

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
// Alt+Enter on an X display without a window manager (Xvfb alone): nobody
// moves the window or gives it back its size there, so the front-end must.
// The display is photographed with ImageMagick's `import`; the test runs only
// on the x11 video driver (ctest runs it under xvfb-run) and skips elsewhere.

#include <gtest/gtest.h>
#include <png.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <filesystem>
#include <string>
#include <vector>

#include "frontends/sdl/sdl_run.h"

namespace quadrix::testing {
namespace {

struct Photo {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
  bool Lit(int x, int y) const {
    for (int c = 0; c < 3; ++c)
      if (rgb[(static_cast<std::size_t>(y) * width + x) * 3 + c] > 16) return true;
    return false;
  }
  bool DarkColumns(int from, int to) const {
    for (int y = 0; y < height; ++y)
      for (int x = from; x < to; ++x)
        if (Lit(x, y)) return false;
    return true;
  }
  // Where the picture shows: its first and last lit column and its last lit
  // row (the top row blinks, so it is left out).
  std::vector<int> Extent() const {
    int left = width, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (Lit(x, y)) {
          left = std::min(left, x);
          right = std::max(right, x);
          bottom = y;
        }
    return {left, right, bottom};
  }
};

Photo PhotographDisplay() {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "quadrix-fullscreen-test.png";
  std::filesystem::remove(file);
  Photo photo;
  if (std::system(("import -window root " + file.string()).c_str()) != 0) return photo;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, file.c_str())) {
    image.format = PNG_FORMAT_RGB;
    photo.rgb.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, photo.rgb.data(), 0, nullptr)) {
      photo.width = static_cast<int>(image.width);
      photo.height = static_cast<int>(image.height);
    }
  }
  std::filesystem::remove(file);
  return photo;
}

TEST(FullscreenTest, AltEnterShowsTheWholePictureAndGivesTheWindowBack) {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (!driver || std::string(driver) != "x11") GTEST_SKIP() << "needs an X display (SDL_VIDEODRIVER=x11)";

  SDL_Rect display{};
  Photo windowed, fullscreen, back;
  // The X server answers in its own time: photographs are taken at the
  // program's key waits until the display shows what is expected, for at
  // most five seconds a step.
  using Clock = std::chrono::steady_clock;
  std::optional<Clock::time_point> deadline;
  const auto photographUntil = [&](Photo& photo, const std::function<bool(const Photo&)>& ready) {
    if (!deadline) deadline = Clock::now() + std::chrono::seconds(5);
    photo = PhotographDisplay();
    if (Clock::now() < *deadline && (photo.width == 0 || !ready(photo))) return false;
    deadline.reset();
    return true;
  };
  const auto bar = [&] { return (display.w - display.h * 4 / 3) / 2; };
  const auto fillsTheDisplay = [&](const Photo& photo) {
    const std::vector<int> extent = photo.Extent();
    return std::abs(extent[0] - bar()) <= 24 && std::abs(extent[1] - (display.w - 1 - bar())) <= 24;
  };
  const auto altEnter = [] { SdlKeys().Press(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT).PushAll(); };
  SdlScript script;
  script.keys.Type(" ");
  script.steps = {
      [&](SdlHost&) {
        SDL_GetDisplayBounds(0, &display);
        // The window is up once two photographs in a row show the menu alike.
        const std::vector<int> before = windowed.width ? windowed.Extent() : std::vector<int>{};
        const auto steady = [&](const Photo& photo) { return photo.Extent()[1] >= 0 && photo.Extent() == before; };
        if (!photographUntil(windowed, steady)) return false;
        altEnter();
        return true;
      },
      [&](SdlHost&) {
        if (!photographUntil(fullscreen, fillsTheDisplay)) return false;
        altEnter();
        return true;
      },
      [&](SdlHost&) {
        return photographUntil(back, [&](const Photo& photo) { return photo.Extent() == windowed.Extent(); });
      },
  };
  RunSdl(script);

  ASSERT_EQ(fullscreen.width, display.w) << "no photograph of the display";
  // Full screen: the 4:3 picture centred between black bars on a wider
  // display, nothing of it cut off by the display's edge.
  ASSERT_GT(bar(), 8) << "the test wants a display wider than 4:3, e.g. 1600×1000";
  const std::vector<int> extent = fullscreen.Extent();
  EXPECT_NEAR(extent[0], bar(), 24);  // the menu's box, one cell in from the picture's edges
  EXPECT_NEAR(extent[1], display.w - 1 - bar(), 24);
  EXPECT_TRUE(fullscreen.DarkColumns(display.w - bar() + 2, display.w));
  // And back: the window where and as large as it was.
  EXPECT_EQ(back.Extent(), windowed.Extent());
}

}  // namespace
}  // namespace quadrix::testing

// SPDX-License-Identifier: GPL-3.0-or-later
// Makes the program's icon from one of its own pictures at build time.
//
//   make_icon SOURCE.png LEFT TOP SIDE SIZE OUT.png
//
// Cuts the square SIDE×SIDE at (LEFT, TOP) out of SOURCE and scales it to
// SIZE×SIZE. Each icon pixel takes the brightest source pixel of its area,
// channel by channel: the picture's one-pixel lines on black stay visible at
// 16 × 16 instead of fading into grey. Enlarged (the web app's 512 × 512),
// an icon pixel's area is the one source pixel it falls on. Ends with exit
// code 1 and a message on any failure.

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

struct Rgba {
  std::uint8_t channel[4];
};

bool ReadRgba(const char* path, png_image& image, std::vector<Rgba>& pixels) {
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path)) return false;
  image.format = PNG_FORMAT_RGBA;
  pixels.resize(static_cast<std::size_t>(image.width) * image.height);
  return png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 7) {
    std::cerr << "usage: make_icon SOURCE.png LEFT TOP SIDE SIZE OUT.png\n";
    return 1;
  }
  const int left = std::atoi(argv[2]);
  const int top = std::atoi(argv[3]);
  const int side = std::atoi(argv[4]);
  const int size = std::atoi(argv[5]);

  png_image source{};
  std::vector<Rgba> pixels;
  if (!ReadRgba(argv[1], source, pixels)) {
    std::cerr << "make_icon: " << argv[1] << ": " << source.message << "\n";
    return 1;
  }
  const int width = static_cast<int>(source.width);
  const int height = static_cast<int>(source.height);
  if (left < 0 || top < 0 || side <= 0 || size <= 0 || left + side > width || top + side > height) {
    std::cerr << "make_icon: the square does not fit the " << width << "×" << height << " picture\n";
    return 1;
  }

  std::vector<Rgba> icon(static_cast<std::size_t>(size) * size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      Rgba brightest{{0, 0, 0, 0}};
      const int fromY = top + y * side / size, toY = std::max(fromY + 1, top + (y + 1) * side / size);
      const int fromX = left + x * side / size, toX = std::max(fromX + 1, left + (x + 1) * side / size);
      for (int sy = fromY; sy < toY; ++sy) {
        for (int sx = fromX; sx < toX; ++sx) {
          const Rgba& p = pixels[static_cast<std::size_t>(sy) * width + sx];
          for (int c = 0; c < 4; ++c) brightest.channel[c] = std::max(brightest.channel[c], p.channel[c]);
        }
      }
      icon[static_cast<std::size_t>(y) * size + x] = brightest;
    }
  }

  png_image out{};
  out.version = PNG_IMAGE_VERSION;
  out.width = static_cast<png_uint_32>(size);
  out.height = static_cast<png_uint_32>(size);
  out.format = PNG_FORMAT_RGBA;
  if (!png_image_write_to_file(&out, argv[6], 0, icon.data(), 0, nullptr)) {
    std::cerr << "make_icon: " << argv[6] << ": " << out.message << "\n";
    return 1;
  }
  return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/png_writer.h"

#include <png.h>

namespace quadrix {
namespace {

// Encodes a picture as a PNG in memory. EncodeIndexedPng checks the picture, then libpng hands its
// output piece by piece to AppendToBuffer, which collects it in the vector that is returned after
// the last chunk.
void AppendToBuffer(png_structp png, png_bytep data, png_size_t length) {
  auto* buffer = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  buffer->insert(buffer->end(), data, data + length);
}

// Passed instead of null, for which libpng would install its own flush that expects a FILE.
void NoFlush(png_structp) {}

// Guards the row pointers below: with a matching size, every row lies inside the pixel vector.
bool SizeMatches(const IndexedImage& image) {
  return image.width > 0 && image.height > 0 &&
         image.pixels.size() == static_cast<std::size_t>(image.width) * image.height;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> EncodeIndexedPng(const IndexedImage& image,
                                                          const std::array<Rgb, 16>& palette) {
  if (!SizeMatches(image)) return std::nullopt;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    return std::nullopt;
  }
  std::vector<std::uint8_t> buffer;
  // libpng reports errors by jumping back here, where setjmp then returns nonzero; the partial
  // output is dropped.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return std::nullopt;
  }
  png_set_write_fn(png, &buffer, AppendToBuffer, NoFlush);
  png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::array<png_color, 16> entries{};
  for (std::size_t i = 0; i < entries.size(); ++i) entries[i] = {palette[i][0], palette[i][1], palette[i][2]};
  // The palette must be set before png_write_info, which writes it ahead of the pixel rows.
  png_set_PLTE(png, info, entries.data(), static_cast<int>(entries.size()));
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y) {
    png_write_row(png, const_cast<png_bytep>(image.pixels.data() + static_cast<std::size_t>(y) * image.width));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return buffer;
}

}  // namespace quadrix

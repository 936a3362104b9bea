/*
 * Joins the base64 chunks of the last kitty picture in the bytes, decodes the PNG with libpng and
 * turns each pixel into a PC colour number, giving nullopt when a chunk is incomplete or the PNG
 * cannot be read.
 */
#include "kitty_decoder.h"

#include <glib.h>
#include <png.h>

#include <string>

#include "frontends/terminal/terminal_colour.h"

namespace quadrix::testing {

std::optional<KittyImage> DecodeLastKittyPng(std::string_view bytes) {
  std::size_t at = bytes.rfind("\x1b_Ga=T");
  if (at == std::string_view::npos) return std::nullopt;
  std::string base64;
  for (;;) {
    const std::size_t payload = bytes.find(';', at);
    const std::size_t end = bytes.find("\x1b\\", at);
    // A semicolon beyond the terminator belongs to a later sequence, so this chunk has no payload.
    if (payload == std::string_view::npos || end == std::string_view::npos || payload > end) return std::nullopt;
    base64 += bytes.substr(payload + 1, end - payload - 1);
    if (bytes.substr(at, payload - at).find("m=0") != std::string_view::npos) break;
    at = end + 2;
    if (!bytes.substr(at).starts_with("\x1b_G")) return std::nullopt;  // the rest has not come yet
  }
  gsize length = 0;
  guchar* png = g_base64_decode(base64.c_str(), &length);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  std::optional<KittyImage> result;
  if (png_image_begin_read_from_memory(&image, png, length)) {
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
      KittyImage decoded;
      decoded.width = static_cast<int>(image.width);
      decoded.height = static_cast<int>(image.height);
      for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
        decoded.colours.push_back(NearestPcColour({rgb[i], rgb[i + 1], rgb[i + 2]}));
      }
      result = std::move(decoded);
    }
  }
  // The PNG bytes must outlive png_image_finish_read, which still reads from them, so they are
  // freed only here, on success and failure alike.
  png_image_free(&image);
  g_free(png);
  return result;
}

}  // namespace quadrix::testing

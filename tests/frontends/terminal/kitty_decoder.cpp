// SPDX-License-Identifier: GPL-3.0-or-later
#include "kitty_decoder.h"

#include <glib.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "frontends/terminal/terminal_colour.h"

namespace quadrix::testing {

namespace {

// Turns kitty graphics commands in captured terminal output back into PC colour numbers, so that a
// test can compare pixels. One entry point decodes the last picture sent; the other replays
// placements and deletions in byte order and paints what remains onto a canvas. Both hand the
// offset of a command to the same PNG decoder, which joins the base64 chunks that follow it.
std::optional<KittyImage> DecodePngAt(std::string_view bytes, std::size_t at);

// The number after key= in a command's keys, or fallback.
int KeyValue(std::string_view keys, std::string_view key, int fallback) {
  for (std::size_t at = keys.find(key); at != std::string_view::npos; at = keys.find(key, at + 1)) {
    // A match counts only at the start of the keys or right after a comma or G, so the same
    // letters inside another key or value are passed over.
    if (at > 0 && keys[at - 1] != ',' && keys[at - 1] != 'G') continue;
    return std::atoi(std::string(keys.substr(at + key.size())).c_str());
  }
  return fallback;
}

}  // namespace

std::optional<KittyImage> DecodeLastKittyPng(std::string_view bytes) {
  // Continuation chunks carry no a=T, so this finds a picture's first chunk. If that picture is
  // incomplete the result is empty, with no fallback to an earlier one.
  const std::size_t at = bytes.rfind("\x1b_Ga=T");
  if (at == std::string_view::npos) return std::nullopt;
  return DecodePngAt(bytes, at);
}

KittyCanvas PaintKittyPictures(std::string_view bytes, int columns, int rows, int cellWidth, int cellHeight) {
  struct Placed {
    int id, z, left, top;
    KittyImage image;
  };
  std::vector<Placed> shown;
  for (std::size_t at = bytes.find("\x1b_G"); at != std::string_view::npos; at = bytes.find("\x1b_G", at + 3)) {
    const std::size_t keysEnd = bytes.find_first_of(";\x1b", at + 3);
    if (keysEnd == std::string_view::npos) break;
    const std::string_view keys = bytes.substr(at + 3, keysEnd - at - 3);
    if (keys.starts_with("a=d")) {
      if (keys.find("d=A") != std::string_view::npos) shown.clear();
      if (keys.find("d=I") != std::string_view::npos) {
        // Without an i= the id is -1, which does not match pictures sent without an id, as they
        // are stored under 0.
        const int id = KeyValue(keys, "i=", -1);
        std::erase_if(shown, [id](const Placed& placed) { return placed.id == id; });
      }
      continue;
    }
    if (!keys.starts_with("a=T")) continue;
    std::optional<KittyImage> image = DecodePngAt(bytes, at);
    if (!image) continue;
    int row = 1, column = 1;
    // A picture is placed by a cursor move that ends right before it, otherwise at the top left.
    // The move counts from 1: ESC[1;9H with cells 10 pixels wide gives left = 80.
    if (at > 0 && bytes[at - 1] == 'H') {
      const std::size_t csi = bytes.rfind("\x1b[", at - 1);
      if (csi != std::string_view::npos) {
        std::sscanf(std::string(bytes.substr(csi + 2, at - csi - 2)).c_str(), "%d;%d", &row, &column);
      }
    }
    shown.push_back({KeyValue(keys, "i=", 0), KeyValue(keys, "z=", 0), (column - 1) * cellWidth, (row - 1) * cellHeight,
                     std::move(*image)});
  }
  // Stable, so among equal z the picture sent later is painted later and covers the earlier one.
  std::stable_sort(shown.begin(), shown.end(), [](const Placed& a, const Placed& b) { return a.z < b.z; });
  KittyCanvas canvas;
  canvas.width = columns * cellWidth;
  canvas.height = rows * cellHeight;
  // -1 marks pixels that no picture covers, distinct from black, which is 0.
  canvas.colours.assign(static_cast<std::size_t>(canvas.width) * canvas.height, -1);
  for (const Placed& placed : shown) {
    for (int y = 0; y < placed.image.height && placed.top + y < canvas.height; ++y) {
      for (int x = 0; x < placed.image.width && placed.left + x < canvas.width; ++x) {
        canvas.colours[static_cast<std::size_t>(placed.top + y) * canvas.width + placed.left + x] =
            placed.image.colours[static_cast<std::size_t>(y) * placed.image.width + x];
      }
    }
  }
  return canvas;
}

namespace {

std::optional<KittyImage> DecodePngAt(std::string_view bytes, std::size_t at) {
  std::string base64;
  for (;;) {
    const std::size_t payload = bytes.find(';', at);
    const std::size_t end = bytes.find("\x1b\\", at);
    if (payload == std::string_view::npos || end == std::string_view::npos || payload > end) return std::nullopt;
    base64 += bytes.substr(payload + 1, end - payload - 1);
    // Only a chunk that spells out m=0 ends the picture.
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
    // Set after the header is read, which fills in the file's own format, and before
    // PNG_IMAGE_SIZE, which depends on it: three bytes a pixel here.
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
  png_image_free(&image);
  g_free(png);
  return result;
}

}  // namespace

}  // namespace quadrix::testing

// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/terminal/kitty_image.h"

#include <glib.h>

#include <optional>

#include "render/indexed_image.h"
#include "render/palette.h"
#include "render/png_writer.h"

namespace quadrix {
namespace {

// The protocol's largest chunk of base64 data in one escape sequence.
constexpr std::size_t kChunk = 4096;

}  // namespace

void AppendKittyImage(const std::vector<std::uint8_t>& colours, int width, int height, int columns, int rows,
                      std::string& out, KittyLayer layer) {
  IndexedImage image(width, height);
  image.pixels = colours;
  const std::optional<std::vector<std::uint8_t>> png = EncodeIndexedPng(image, kVgaPalette);
  if (!png) return;
  gchar* encoded = g_base64_encode(png->data(), png->size());
  const std::string_view data(encoded);
  for (std::size_t at = 0; at < data.size() || at == 0; at += kChunk) {
    const bool last = at + kChunk >= data.size();
    out += "\x1b_G";
    if (at == 0) {
      // a=T: send and show; f=100: PNG; q=2: no replies; C=1: the cursor stays.
      out += "a=T,f=100,q=2,C=1,c=" + std::to_string(columns) + ",r=" + std::to_string(rows) + ",";
      if (layer.id != 0) out += "i=" + std::to_string(layer.id) + ",";
      if (layer.z != 0) out += "z=" + std::to_string(layer.z) + ",";
    }
    out += last ? "m=0;" : "m=1;";
    out += data.substr(at, kChunk);
    out += "\x1b\\";
  }
  g_free(encoded);
}

void AppendKittyDelete(int id, std::string& out) {
  out += "\x1b_Ga=d,d=I,i=" + std::to_string(id) + ",q=2\x1b\\";
}

std::string_view KittyDeleteAll() { return "\x1b_Ga=d,d=A\x1b\\"; }

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
#include "sixel_decoder.h"

#include <algorithm>
#include <cctype>

namespace quadrix::testing {
namespace {

// Reads a decimal number at pos, moving pos past it.
int Number(std::string_view text, std::size_t& pos) {
  // Without a digit at pos the result is 0 and pos stays, so an omitted parameter reads as 0.
  int value = 0;
  while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
    value = value * 10 + (text[pos++] - '0');
  }
  return value;
}

// Gives at least one value, so callers may use the first unchecked: ";5" becomes 0 and 5.
std::vector<int> Parameters(std::string_view text, std::size_t& pos) {
  std::vector<int> values{Number(text, pos)};
  while (pos < text.size() && text[pos] == ';') {
    ++pos;
    values.push_back(Number(text, pos));
  }
  return values;
}

// Rounds to the nearest: 50 percent gives (12750 + 50) / 100 = 128.
std::uint8_t FromPercent(int percent) { return static_cast<std::uint8_t>((percent * 255 + 50) / 100); }

}  // namespace

namespace {

std::optional<SixelImage> DecodeSixelAt(std::string_view bytes, std::size_t start);

}  // namespace

std::optional<SixelImage> DecodeLastSixel(std::string_view bytes) {
  const std::size_t start = bytes.rfind("\x1bP");
  if (start == std::string_view::npos) return std::nullopt;
  return DecodeSixelAt(bytes, start);
}

std::optional<SixelImage> DecodeFirstSixel(std::string_view bytes) {
  const std::size_t start = bytes.find("\x1bP");
  if (start == std::string_view::npos) return std::nullopt;
  return DecodeSixelAt(bytes, start);
}

bool CanvasShows(const SixelCanvas& canvas, const std::uint8_t* pixels, int left, int top, int factor) {
  constexpr int kWidth = 640, kHeight = 480;
  // The whole picture must fit, or At would read beyond the canvas; left and top must not be
  // negative.
  if (left + kWidth * factor > canvas.width || top + kHeight * factor > canvas.height) return false;
  for (int y = 0; y < kHeight * factor; ++y) {
    for (int x = 0; x < kWidth * factor; ++x) {
      // With factor 2 the canvas columns 6 and 7 both compare with picture column 3. An unpainted
      // -1 equals no colour number, so a gap fails.
      if (canvas.At(left + x, top + y) != pixels[static_cast<std::size_t>(y / factor) * kWidth + x / factor]) {
        return false;
      }
    }
  }
  return true;
}

SixelCanvas PaintSixels(std::string_view bytes, int columns, int rows, int cellWidth, int cellHeight) {
  SixelCanvas canvas;
  canvas.width = columns * cellWidth;
  canvas.height = rows * cellHeight;
  canvas.pixels.assign(static_cast<std::size_t>(canvas.width) * canvas.height, -1);
  for (std::size_t start = bytes.find("\x1bP"); start != std::string_view::npos;
       start = bytes.find("\x1bP", start + 2)) {
    const std::optional<SixelImage> image = DecodeSixelAt(bytes, start);
    // An image that can't be decoded leaves the canvas as it was.
    if (!image) continue;
    // The cursor: the CUP just before the image.
    const std::size_t cup = start > 0 && bytes[start - 1] == 'H' ? start - 1 : std::string_view::npos;
    const std::size_t csi = cup == std::string_view::npos ? cup : bytes.rfind("\x1b[", cup);
    int row = 1, column = 1;
    if (csi != std::string_view::npos) {
      std::size_t pos = csi + 2;
      const std::vector<int> values = Parameters(bytes.substr(0, cup), pos);
      // For "\x1b[3;9H" the numbers end exactly at the H, giving row 3 and column 9; in cells of
      // 10 × 20 the image then starts at 80, 40. Anything else between the bracket and the H, or
      // other than two numbers, leaves the image at the top left.
      if (pos == cup && values.size() == 2) row = values[0], column = values[1];
    }
    const int left = (column - 1) * cellWidth, top = (row - 1) * cellHeight;
    for (int y = 0; y < image->height; ++y) {
      for (int x = 0; x < image->width; ++x) {
        const int colour = image->pixels[static_cast<std::size_t>(y) * image->width + x];
        // Unpainted pixels let the earlier image show through, and what reaches past the right or
        // bottom edge is cut off.
        if (colour < 0 || left + x >= canvas.width || top + y >= canvas.height) continue;
        canvas.pixels[static_cast<std::size_t>(top + y) * canvas.width + left + x] = colour;
      }
    }
  }
  return canvas;
}

namespace {

std::optional<SixelImage> DecodeSixelAt(std::string_view bytes, std::size_t start) {
  const std::size_t q = bytes.find('q', start);
  const std::size_t end = bytes.find("\x1b\\", start);
  // A q after the terminator belongs to something later, not to this image.
  if (q == std::string_view::npos || end == std::string_view::npos || q > end) return std::nullopt;
  const std::string_view data = bytes.substr(q + 1, end - q - 1);
  SixelImage image;
  std::size_t pos = 0;
  if (pos < data.size() && data[pos] == '"') {
    ++pos;
    const std::vector<int> raster = Parameters(data, pos);
    // In "1;1;640;480 the last two numbers are the width and height. The pixel buffer is sized
    // from them, so an image without them isn't decoded.
    if (raster.size() >= 4) {
      image.width = raster[2];
      image.height = raster[3];
    }
  }
  if (image.width <= 0 || image.height <= 0) return std::nullopt;
  image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, -1);
  int x = 0, band = 0, colour = 0;
  // Paints a column of six pixels count times, the lowest bit on top: bit 3 in band 2 is row 15. x
  // moves on even where no bit is set, which is how gaps are skipped.
  auto paint = [&](int sixel, int count) {
    for (int i = 0; i < count; ++i, ++x) {
      for (int bit = 0; bit < 6; ++bit) {
        const int y = band * 6 + bit;
        if ((sixel & (1 << bit)) && x < image.width && y < image.height) {
          image.pixels[static_cast<std::size_t>(y) * image.width + x] = colour;
        }
      }
    }
  };
  while (pos < data.size()) {
    const char c = data[pos++];
    if (c == '#') {
      const std::vector<int> values = Parameters(data, pos);
      colour = values[0];
      // "#1;2;100;100;33" defines register 1 in RGB percent and selects it too; "#1" alone only
      // selects.
      if (values.size() >= 5 && values[1] == 2) {
        image.registers[colour] = {FromPercent(values[2]), FromPercent(values[3]), FromPercent(values[4])};
      }
    } else if (c == '!') {
      const int count = Number(data, pos);
      // A repeat such as "!12~" paints 12 columns with all six bits set, as '~' - '?' is 63.
      if (pos < data.size()) paint(data[pos++] - '?', count);
    } else if (c == '$') {
      // Back to the left edge within the same band, so that another colour can be laid over it.
      x = 0;
    } else if (c == '-') {
      x = 0;
      ++band;
    } else if (c >= '?' && c <= '~') {
      // Other characters, such as line breaks in the data, fall through and paint nothing.
      paint(c - '?', 1);
    }
  }
  return image;
}

}  // namespace

}  // namespace quadrix::testing

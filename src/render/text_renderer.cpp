// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/text_renderer.h"

#include <array>
#include <cstddef>

#include "render/vga_font.h"

namespace quadrix {
namespace {

// Draws the text screen cell by cell into an indexed image, then lays the cursor over it.
// RenderText finds each cell's glyph and colours, and DrawCellRow turns one 9-bit glyph row at a
// time into pixels through a mask table built at compile time. The cell size must equal the
// font's, because glyph rows and masks are indexed by it.
static_assert(kTextCellWidth == kVgaGlyphWidth && kTextCellHeight == kVgaGlyphHeight);

// For each 9-bit glyph row, the 9 pixels as 0xFF (foreground) or 0x00
// (background) masks, left to right, so a row is drawn without branches.
using RowMasks = std::array<std::uint8_t, kTextCellWidth>;

constexpr std::array<RowMasks, 512> MakeRowMasks() {
  std::array<RowMasks, 512> masks{};
  for (int bits = 0; bits < 512; ++bits) {
    for (int column = 0; column < kTextCellWidth; ++column) {
      // The highest of the nine bits is the leftmost pixel: 0x100 sets column 0 alone, 0x001
      // column 8 alone.
      masks[bits][column] = ((bits >> (kTextCellWidth - 1 - column)) & 1) != 0 ? 0xFF : 0x00;
    }
  }
  return masks;
}

constexpr std::array<RowMasks, 512> kRowMasks = MakeRowMasks();

void DrawCellRow(std::uint8_t* out, unsigned bits, std::uint8_t foreground, std::uint8_t background) {
  const RowMasks& mask = kRowMasks[bits & 0x1FF];
  const std::uint8_t difference = foreground ^ background;
  for (int column = 0; column < kTextCellWidth; ++column) {
    // XOR selects the colour: with foreground 14 and background 1 the difference is 15, so mask
    // 0xFF gives 1 ^ 15 = 14 and mask 0x00 leaves 1.
    out[column] = static_cast<std::uint8_t>(background ^ (difference & mask[column]));
  }
}

}  // namespace

void RenderText(const TextConsole& console, const TextRenderOptions& options, IndexedImage& image) {
  // An image of the right size needs no clearing, as the cells cover every pixel.
  if (image.width != kTextImageWidth || image.height != kTextImageHeight) {
    image = IndexedImage(kTextImageWidth, kTextImageHeight);
  }
  std::uint8_t* const pixels = image.pixels.data();
  for (int row = 1; row <= TextConsole::kRows; ++row) {
    for (int column = 1; column <= TextConsole::kColumns; ++column) {
      const Cell& cell = console.At(column, row);
      const auto foreground = static_cast<std::uint8_t>(cell.Foreground());
      const auto background = static_cast<std::uint8_t>(cell.Background());
      const bool glyphShown = options.blinkVisible || !cell.Blinks();
      const std::uint16_t* glyph = kVgaGlyphs9x16[cell.code];
      // Console positions count from 1: column 2, row 2 starts at pixel 1 × 16 × 720 + 9 = 11529.
      std::uint8_t* out = pixels + static_cast<std::ptrdiff_t>(row - 1) * kTextCellHeight * kTextImageWidth +
                          static_cast<std::ptrdiff_t>(column - 1) * kTextCellWidth;
      for (int scanline = 0; scanline < kTextCellHeight; ++scanline, out += kTextImageWidth) {
        DrawCellRow(out, glyphShown ? glyph[scanline] : 0u, foreground, background);
      }
    }
  }

  // Drawn after the cells, which would otherwise overwrite it. A position outside the screen draws
  // nothing, which also keeps At and the pixel offsets in range.
  const TextPosition cursor = console.Cursor();
  if (options.cursorVisible && cursor.column >= 1 && cursor.column <= TextConsole::kColumns && cursor.row >= 1 &&
      cursor.row <= TextConsole::kRows) {
    const auto foreground = static_cast<std::uint8_t>(console.At(cursor.column, cursor.row).Foreground());
    for (int scanline = kCursorFirstScanline; scanline <= kCursorLastScanline; ++scanline) {
      std::uint8_t* out = pixels +
                          static_cast<std::ptrdiff_t>((cursor.row - 1) * kTextCellHeight + scanline) * kTextImageWidth +
                          static_cast<std::ptrdiff_t>(cursor.column - 1) * kTextCellWidth;
      // Both colours are the foreground, so the full cell width is filled, even when a blinking
      // glyph is hidden.
      DrawCellRow(out, 0x1FF, foreground, foreground);
    }
  }
}

IndexedImage RenderText(const TextConsole& console, const TextRenderOptions& options) {
  IndexedImage image;
  RenderText(console, options, image);
  return image;
}

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Renders the 80×25 text screen as the VGA shows it: 9×16 pixel cells in the
// baked VGA font, 720×400 pixels of colour numbers.
//
// The text console holds codes and attributes; this turns them into pixels.
// A front-end (window, PNG, terminal) decides when to render and which blink
// and cursor phases to show (render/blink_cadence.h gives them).

#include <cstdint>

#include "platform/text_console.h"
#include "render/indexed_image.h"

namespace quadrix {

inline constexpr int kTextCellWidth = 9;
inline constexpr int kTextCellHeight = 16;
inline constexpr int kTextImageWidth = TextConsole::kColumns * kTextCellWidth;  // 720
inline constexpr int kTextImageHeight = TextConsole::kRows * kTextCellHeight;   // 400

// The VGA's underline cursor covers these scanlines of its cell.
inline constexpr int kCursorFirstScanline = 14;
inline constexpr int kCursorLastScanline = 15;

struct TextRenderOptions {
  // Blinking cells (attribute bit 7) show their glyph only in the visible
  // phase; in the hidden phase they show their background alone.
  bool blinkVisible = true;
  // Draws the underline cursor at the console's cursor, in the foreground
  // colour of the cell under it.
  bool cursorVisible = false;
};

// Renders into image, resizing it to 720×400 if needed; reuse one image per
// frame to avoid reallocating.
void RenderText(const TextConsole& console, const TextRenderOptions& options, IndexedImage& image);
IndexedImage RenderText(const TextConsole& console, const TextRenderOptions& options);

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The VGA's 9×16 text-mode font, baked at build time from Px_IBM_VGA9.ttf.
//
// kVgaGlyphs9x16[code][row] is one scanline of the glyph for code page 437
// code `code`, rows 0 (top) to 15 (bottom). Of its 9 low bits, bit 8 is the
// leftmost column and bit 0 the rightmost (the 9th). The 9th column follows
// the VGA: it repeats column 8 for the line-drawing codes C0-DF, so their
// strokes join across cells, and is blank for every other code. Code 0 is a
// blank cell.

#include <cstdint>

namespace quadrix {

inline constexpr int kVgaGlyphWidth = 9;
inline constexpr int kVgaGlyphHeight = 16;

extern const std::uint16_t kVgaGlyphs9x16[256][16];

}  // namespace quadrix

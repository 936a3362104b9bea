// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A stroked font read from a Hershey ".jhf" file: the graphics service's
// triplex font.
//
// A .jhf file holds one glyph per record, in ASCII order from the blank (32)
// on. A record is a five-column glyph number, a three-column count of
// coordinate pairs, and that many pairs of characters; a record longer than
// a line continues on the next lines. Each coordinate is its character's
// offset from 'R'. The first pair gives the glyph's left and right bounds,
// the others are the pen's path, where the pair " R" lifts the pen. Hershey
// coordinates grow to the right and downwards, with x = 0 at the glyph's
// centre line.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quadrix {

struct StrokePoint {
  int x = 0;
  int y = 0;
  bool operator==(const StrokePoint&) const = default;
  std::string ToString() const;  // "(-3,9)"
};

// A polyline drawn without lifting the pen.
using Stroke = std::vector<StrokePoint>;

struct StrokeGlyph {
  int left = 0;   // where the pen stands before the glyph, relative to its centre line
  int right = 0;  // where the pen stands after it
  std::vector<Stroke> strokes;

  int Advance() const { return right - left; }
};

class StrokeFont {
 public:
  static constexpr std::uint8_t kFirstCode = 32;  // the file's first record is the blank
  static constexpr std::uint8_t kLastCode = 126;  // '~'; records after it are not ASCII

  // Reads a .jhf file; nullopt when the text is not a well-formed font.
  [[nodiscard]] static std::optional<StrokeFont> Parse(std::string_view jhf);

  // The glyph of an ASCII code, or null when the font has none for it.
  const StrokeGlyph* Glyph(std::uint8_t code) const;

  // The smallest y that any glyph reaches: the top of the font's tallest
  // glyphs (brackets, bars), so that text placed with its top here stays
  // below that line whatever it contains.
  int Top() const { return top_; }
  int Bottom() const { return bottom_; }  // the largest y, the descenders' end
  // The top of the capital letters and the line they stand on, taken from 'H'
  // (Top() and Bottom() when the font has no 'H').
  int CapTop() const { return capTop_; }
  int Baseline() const { return baseline_; }

 private:
  // Widens [top, bottom] to the y range of the glyph's strokes.
  static void Extend(const StrokeGlyph& glyph, int& top, int& bottom);

  std::vector<StrokeGlyph> glyphs_;  // from kFirstCode on
  int top_ = 0;
  int bottom_ = 0;
  int capTop_ = 0;
  int baseline_ = 0;
};

}  // namespace quadrix

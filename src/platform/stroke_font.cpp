// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/stroke_font.h"

#include <algorithm>
#include <climits>

namespace quadrix {
namespace {

constexpr std::size_t kNumberColumns = 5;  // the glyph's number in the Hershey set
constexpr std::size_t kCountColumns = 3;   // coordinate pairs, the bounds pair included
constexpr std::size_t kHeaderColumns = kNumberColumns + kCountColumns;

// Splits the file into lines without their line ends (LF or CR LF).
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    // A last line without a line end is kept, while a text that stops right after a line end gives
    // no extra empty line.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

bool IsBlank(std::string_view line) {
  return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; });
}

// A right-aligned decimal field padded with blanks; nullopt when it is not one.
std::optional<int> NumberField(std::string_view field) {
  int value = 0;
  bool digits = false;
  for (const char c : field) {
    // Blanks may only lead: "  12" gives 12, but "12 " fails at the trailing blank and an
    // all-blank field has no digits.
    if (c == ' ' && !digits) continue;
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    digits = true;
  }
  if (!digits) return std::nullopt;
  return value;
}

bool IsCoordinate(char c) { return c >= ' ' && c <= '~'; }
// 'M' gives -5, 'R' gives 0 and 'W' gives 5; the characters IsCoordinate admits span -50 to 44.
int Coordinate(char c) { return c - 'R'; }

// The glyph of one record's coordinate pairs, or nullopt when they are malformed.
std::optional<StrokeGlyph> GlyphFromPairs(std::string_view pairs) {
  if (!std::all_of(pairs.begin(), pairs.end(), IsCoordinate)) return std::nullopt;
  StrokeGlyph glyph;
  // Reading the bounds and stepping by two needs an even length of at least two; Parse ensures it
  // with a count of at least 1 and the resize to twice that count.
  glyph.left = Coordinate(pairs[0]);
  glyph.right = Coordinate(pairs[1]);
  Stroke stroke;
  for (std::size_t i = 2; i < pairs.size(); i += 2) {
    // Compared as characters before decoding, since " R" would otherwise become the point (-50,0).
    if (pairs[i] == ' ' && pairs[i + 1] == 'R') {  // pen up
      // Two pen lifts in a row, or one right after the bounds, add no empty stroke.
      if (!stroke.empty()) glyph.strokes.push_back(std::move(stroke));
      // A moved-from vector has an unspecified content, so it is emptied before the next stroke is
      // gathered in it.
      stroke.clear();
      continue;
    }
    stroke.push_back({Coordinate(pairs[i]), Coordinate(pairs[i + 1])});
  }
  if (!stroke.empty()) glyph.strokes.push_back(std::move(stroke));
  return glyph;
}

}  // namespace

std::string StrokePoint::ToString() const {
  std::string text(1, '(');
  text += std::to_string(x);
  text += ',';
  text += std::to_string(y);
  text += ')';
  return text;
}

// Reads record by record and gives up on the whole font at the first malformed one, because a
// glyph's code follows from its position and a skipped record would shift all later glyphs. The
// vertical extents are measured once the glyphs are in place.
std::optional<StrokeFont> StrokeFont::Parse(std::string_view jhf) {
  const std::vector<std::string_view> lines = Lines(jhf);
  StrokeFont font;
  std::size_t next = 0;
  while (next < lines.size()) {
    const std::string_view header = lines[next++];
    // Blank lines are skipped only between records; inside one, blanks are valid coordinate
    // characters and count towards the pairs.
    if (IsBlank(header)) continue;
    if (header.size() < kHeaderColumns) return std::nullopt;
    if (!NumberField(header.substr(0, kNumberColumns))) return std::nullopt;
    const std::optional<int> count = NumberField(header.substr(kNumberColumns, kCountColumns));
    if (!count || *count < 1) return std::nullopt;

    // The pairs, gathered over continuation lines until the count is reached.
    const std::size_t wanted = 2 * static_cast<std::size_t>(*count);
    std::string pairs(header.substr(kHeaderColumns));
    while (pairs.size() < wanted) {
      if (next == lines.size()) return std::nullopt;  // the file ends inside a record
      pairs += lines[next++];
    }
    // Blanks padding the last line are tolerated; anything else beyond the count means that count
    // and data disagree.
    if (!IsBlank(std::string_view(pairs).substr(wanted))) return std::nullopt;
    pairs.resize(wanted);

    std::optional<StrokeGlyph> glyph = GlyphFromPairs(pairs);
    if (!glyph) return std::nullopt;
    font.glyphs_.push_back(std::move(*glyph));
  }
  if (font.glyphs_.empty()) return std::nullopt;

  // The range starts inverted so that the first point sets both ends; if it is still inverted
  // afterwards, no point was seen.
  font.top_ = INT_MAX;
  font.bottom_ = INT_MIN;
  for (int code = kFirstCode; code <= kLastCode; ++code) {
    const StrokeGlyph* glyph = font.Glyph(static_cast<std::uint8_t>(code));
    if (glyph != nullptr) font.Extend(*glyph, font.top_, font.bottom_);
  }
  if (font.top_ > font.bottom_) font.top_ = font.bottom_ = 0;  // only blank glyphs
  font.capTop_ = INT_MAX;
  font.baseline_ = INT_MIN;
  if (const StrokeGlyph* capital = font.Glyph('H')) font.Extend(*capital, font.capTop_, font.baseline_);
  // Holds when 'H' is absent and also when its glyph has no strokes.
  if (font.capTop_ > font.baseline_) {
    font.capTop_ = font.top_;
    font.baseline_ = font.bottom_;
  }
  return font;
}

void StrokeFont::Extend(const StrokeGlyph& glyph, int& top, int& bottom) {
  for (const Stroke& stroke : glyph.strokes) {
    for (const StrokePoint& point : stroke) {
      top = std::min(top, point.y);
      bottom = std::max(bottom, point.y);
    }
  }
}

const StrokeGlyph* StrokeFont::Glyph(std::uint8_t code) const {
  if (code < kFirstCode || code > kLastCode) return nullptr;
  // 'A' (65) is glyph 33. A file with fewer records leaves the higher codes without a glyph.
  const std::size_t index = code - kFirstCode;
  return index < glyphs_.size() ? &glyphs_[index] : nullptr;
}

}  // namespace quadrix

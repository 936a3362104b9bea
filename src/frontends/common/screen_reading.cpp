// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/common/screen_reading.h"

#include <algorithm>

#include "platform/cp437.h"

namespace quadrix {
namespace {

// Reads the text console or the graphics screen into plain lines of UTF-8. Text rows go cell by
// cell through PlacedSegments, whose pieces RowSegments, ReadableRow and FieldAt then pick from or
// join. Graphics texts are sorted by position and put behind a sentence that KindOf chooses.
// ReadScreenLines takes one path or the other, and ChangedLines compares two of its results by
// index. Nothing is kept between calls, so the caller holds the earlier ScreenLines.
bool IsBlank(std::uint8_t code) { return code == ' ' || code == 0 || code == 255 || IsFrameGlyph(code); }

bool Contains(const std::vector<GraphicsText>& texts, std::string_view part) {
  return std::any_of(texts.begin(), texts.end(),
                     [&](const GraphicsText& t) { return t.utf8.find(part) != std::string::npos; });
}

// A row's piece of text and the column it starts at.
struct Segment {
  std::string text;
  int firstColumn = 0;
};

// Leading and trailing blanks vanish, a single blank inside a piece stays as one space, and two or
// more end the piece. With A in column 1, B in 4 and C in 6, the result is "A" at 1 and "B C" at
// 4.
std::vector<Segment> PlacedSegments(const TextConsole& text, int row) {
  std::vector<Segment> segments;
  Segment current;
  int blanks = 0;
  for (int column = 1; column <= TextConsole::kColumns; ++column) {
    const std::uint8_t code = text.At(column, row).code;
    if (IsBlank(code)) {
      ++blanks;
      continue;
    }
    // The gap is judged only when the next visible character arrives, so blanks at the row's end
    // never add a space.
    if (!current.text.empty() && blanks >= 2) {
      segments.push_back(std::move(current));
      // A moved-from string has no guaranteed content; the reset makes it empty, which the test
      // below needs to record the new start column.
      current = {};
    } else if (!current.text.empty() && blanks == 1) {
      current.text += ' ';
    }
    if (current.text.empty()) current.firstColumn = column;
    blanks = 0;
    AppendUtf8(current.text, Cp437ToUnicode(code));
  }
  // A piece still open at the row's end has no later character to close it.
  if (!current.text.empty()) segments.push_back(std::move(current));
  return segments;
}

// The animation's key line starts with its first key.
constexpr std::string_view kAnimationKeys = "8:oben";

// The order decides when several marks are present. An empty list matches none of the searches and
// so reaches kBlank; any other text falls through to kPlot.
PictureKind KindOf(const std::vector<GraphicsText>& texts) {
  if (Contains(texts, "Signumfunktion")) return PictureKind::kSignum;
  if (Contains(texts, kAnimationKeys)) return PictureKind::kAnimation;
  if (Contains(texts, "SPACE Drücken")) return PictureKind::kComplex;
  if (texts.empty()) return PictureKind::kBlank;
  return PictureKind::kPlot;
}

std::string PictureSentence(PictureKind kind) {
  switch (kind) {
    case PictureKind::kSignum: return "Signum-Bild: die Graphen von abs x und sgn x.";
    case PictureKind::kAnimation: return "Animation eines Kreises, mit dieser Tastenzeile:";
    case PictureKind::kComplex: return "Zeigerbild der komplexen Zahlen in der Gaußschen Ebene.";
    case PictureKind::kBlank: return "Grafik ohne Text.";
    case PictureKind::kPlot: break;
  }
  return "Graph der Funktion im Koordinatensystem.";
}

}  // namespace

PictureKind KindOfPicture(const GraphicsScreen& screen) { return KindOf(screen.Texts()); }

bool IsFrameGlyph(std::uint8_t code) { return code >= 176 && code <= 223; }

std::vector<std::string> RowSegments(const TextConsole& text, int row) {
  std::vector<std::string> segments;
  for (Segment& s : PlacedSegments(text, row)) segments.push_back(std::move(s.text));
  return segments;
}

std::string FieldAt(const TextConsole& text, int row, int column) {
  const std::vector<Segment> segments = PlacedSegments(text, row);
  if (segments.empty()) return "";
  std::size_t at = 0;
  // With pieces starting at 5 and 20, column 12 gives the first and column 25 the second; column 2
  // lies before both and keeps index 0.
  for (std::size_t i = 0; i < segments.size(); ++i) {
    if (segments[i].firstColumn <= column) at = i;
  }
  const auto hasColon = [](const std::string& s) { return s.find(':') != std::string::npos; };
  // A label spaced out in columns ("Eingabe von Parameter   d:") is one field.
  if (at > 0 && !hasColon(segments[at - 1].text) && hasColon(segments[at].text)) {
    return segments[at - 1].text + " " + segments[at].text;
  }
  return segments[at].text;
}

std::vector<std::string> SplitSegments(std::string_view line) {
  std::vector<std::string> segments;
  std::size_t pos = 0;
  while (pos < line.size()) {
    while (pos < line.size() && line[pos] == ' ') ++pos;
    // The search starts on a non-space, so a hit lies beyond pos and each pass moves forward.
    std::size_t end = line.find("  ", pos);
    if (end == std::string_view::npos) end = line.size();
    std::string_view piece = line.substr(pos, end - pos);
    while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
    if (!piece.empty()) segments.emplace_back(piece);
    pos = end;
  }
  return segments;
}

std::string ReadableRow(const TextConsole& text, int row) {
  std::string line;
  for (const std::string& segment : RowSegments(text, row)) {
    if (!line.empty()) line += ' ';
    line += segment;
  }
  return line;
}

bool RowBlinks(const TextConsole& text, int row) {
  for (int column = 1; column <= TextConsole::kColumns; ++column) {
    const Cell& cell = text.At(column, row);
    // Blinking blanks and frame glyphs don't count, since a reader gets no character from them.
    if (cell.Blinks() && !IsBlank(cell.code)) return true;
  }
  return false;
}

std::vector<std::string> GraphicsReading(const GraphicsScreen& screen, const std::vector<std::string>& description) {
  std::vector<GraphicsText> texts = screen.Texts();
  // Texts at the same position keep the order in which Texts() gave them.
  std::stable_sort(texts.begin(), texts.end(),
                   [](const GraphicsText& a, const GraphicsText& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
  std::vector<std::string> lines{PictureSentence(KindOf(texts))};
  lines.insert(lines.end(), description.begin(), description.end());
  for (const GraphicsText& t : texts) {
    if (!t.utf8.empty()) lines.push_back(t.utf8);
  }
  return lines;
}

ScreenLines ReadScreenLines(const TextConsole& text, const GraphicsScreen& graphics,
                            const std::vector<std::string>& description) {
  ScreenLines lines;
  lines.graphics = graphics.IsOpen();
  if (lines.graphics) {
    lines.rows = GraphicsReading(graphics, description);
    for (const std::string& line : lines.rows) lines.segments.push_back(SplitSegments(line));
    // The three lists must stay equally long, because ChangedLines uses one index for rows and
    // blinking.
    lines.blinking.assign(lines.rows.size(), false);
    return lines;
  }
  lines.cursorRow = text.Cursor().row;
  // Screen rows count from 1 but the lists from 0: row 1 is index 0.
  for (int row = 1; row <= TextConsole::kRows; ++row) {
    lines.rows.push_back(ReadableRow(text, row));
    lines.segments.push_back(RowSegments(text, row));
    lines.blinking.push_back(RowBlinks(text, row));
  }
  return lines;
}

std::vector<std::size_t> ChangedLines(const ScreenLines& now, const ScreenLines* before) {
  std::vector<std::size_t> changed;
  // A null `before` makes this true, which also keeps the comparison below from dereferencing it.
  const bool all = !before || before->graphics != now.graphics;
  for (std::size_t i = 0; i < now.rows.size(); ++i) {
    // This holds even when all lines are due; a line that has just become empty is therefore not
    // reported.
    if (now.rows[i].empty() || now.blinking[i]) continue;
    // Graphics readings vary in length, hence the bounds test. Lines are matched by index, so one
    // inserted near the top can make those after it count as changed.
    if (all || i >= before->rows.size() || before->rows[i] != now.rows[i]) changed.push_back(i);
  }
  return changed;
}

}  // namespace quadrix

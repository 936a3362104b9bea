// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/terminal/text_view.h"

#include <algorithm>
#include <string>
#include <vector>

#include "frontends/terminal/ascii_glyphs.h"
#include "platform/cp437.h"

namespace quadrix {
namespace {

// Turns the text console into terminal cells, and lays out the notice for a terminal that is too
// small. DrawTextScreen works out each cell afresh from the console; its blinkVisible can matter
// only when AnyCellBlinks is true. SizeNotice sends its text through Decode and WrapWords, so that
// one character is one cell when lines are measured and centred.
constexpr const char* kSizeNotice = "Bitte das Terminal auf mindestens 80 × 24 Zeichen vergrößern.";

// One element per code point, so size() counts characters and not bytes: "×" is two bytes in UTF-8
// but one element here.
std::u32string Decode(std::string_view utf8) {
  std::u32string text;
  std::size_t pos = 0;
  while (pos < utf8.size()) text += NextUtf8(utf8, pos);
  return text;
}

// Splits text at blanks into lines of at most width characters (a longer
// word is cut).
std::vector<std::u32string> WrapWords(const std::u32string& text, int width) {
  // The width must be above 0: at 0 the loop that cuts long words would take nothing off and never
  // end.
  std::vector<std::u32string> lines;
  std::u32string line;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find(U' ', pos);
    if (end == std::u32string::npos) end = text.size();
    std::u32string word = text.substr(pos, end - pos);
    // Skips the blank; after the last word this is past the end and stops the loop.
    pos = end + 1;
    // At width 5 a word of 12 letters becomes two lines of 5, and its last 2 letters go on as an
    // ordinary word.
    while (static_cast<int>(word.size()) > width) {
      if (!line.empty()) lines.push_back(std::move(line)), line.clear();
      lines.push_back(word.substr(0, width));
      word.erase(0, width);
    }
    // The 1 is the blank between: 5 letters and a word of 4 just fit a width of 10.
    if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > width) {
      lines.push_back(std::move(line));
      // A moved-from string has no certain content, so it is emptied before it is used again.
      line.clear();
    }
    if (!line.empty()) line += U' ';
    line += word;
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

}  // namespace

bool AnyCellBlinks(const TextConsole& text) {
  for (int row = 1; row <= TextConsole::kRows; ++row) {
    for (int column = 1; column <= TextConsole::kColumns; ++column) {
      if (text.At(column, row).Blinks()) return true;
    }
  }
  return false;
}

void DrawTextScreen(const TextConsole& text, ColourDepth depth, bool blinkVisible, CellGrid& grid) {
  grid.Resize(TextConsole::kColumns, TextConsole::kRows);
  for (int row = 1; row <= TextConsole::kRows; ++row) {
    for (int column = 1; column <= TextConsole::kColumns; ++column) {
      const Cell& cell = text.At(column, row);
      TermCell& shown = grid.At(column - 1, row - 1);
      shown.glyph = cell.code == 0 ? U' ' : Cp437ToUnicode(cell.code);
      if (cell.Blinks() && !blinkVisible) shown.glyph = U' ';
      shown.foreground = PcColour(cell.Foreground(), depth);
      shown.background = PcColour(cell.Background(), depth);
      shown.reverse = false;
      if (depth == ColourDepth::kNone) {
        shown.reverse = cell.Background() != 0;
        // Equal colours hide text on the PC; without colours it would become readable.
        if (cell.Foreground() == cell.Background()) shown.glyph = U' ';
      }
    }
  }
}

CellGrid SizeNotice(int columns, int rows, bool ascii) {
  CellGrid grid(columns, rows);
  // Also keeps a width of 0 away from WrapWords.
  if (columns <= 0 || rows <= 0) return grid;
  std::vector<std::u32string> lines = WrapWords(Decode(ascii ? AsciiText(kSizeNotice) : kSizeNotice), columns);
  lines.push_back(U"");
  lines.push_back(Decode(std::to_string(columns) + " × " + std::to_string(rows)));
  // At 40 × 10 the UTF-8 notice wraps into two lines, which with the blank line and the size make
  // 4, so top is 3. With more lines than rows top is 0 and the last lines are cut off.
  const int top = std::max(0, (rows - static_cast<int>(lines.size())) / 2);
  for (int i = 0; i < static_cast<int>(lines.size()) && top + i < rows; ++i) {
    const std::u32string& line = lines[i];
    const int left = std::max(0, (columns - static_cast<int>(line.size())) / 2);
    for (int j = 0; j < static_cast<int>(line.size()) && left + j < columns; ++j) {
      grid.At(left + j, top + i).glyph = line[j];
    }
  }
  return grid;
}

}  // namespace quadrix

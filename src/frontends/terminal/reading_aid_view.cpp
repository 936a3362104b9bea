// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/terminal/reading_aid_view.h"

#include <string>

#include "frontends/common/english_texts.h"
#include "frontends/common/screen_reading.h"
#include "platform/cp437.h"

namespace quadrix {

// Puts an English line beside each visible text row, built by RowSegments and EnglishTexts::Row.
// Only the glyph of a cell is written, so its colours stay. Drawing doesn't check ReadingAidFits
// itself; without room to the right it writes nothing.
bool ReadingAidFits(const TerminalSize& size) { return size.columns >= kReadingAidMinColumns; }

void DrawReadingAid(const TextConsole& text, const TextPlacement& placement, const TerminalSize& size, CellGrid& out) {
  const int left = placement.column + TextConsole::kColumns + 1;
  const EnglishTexts& english = EnglishTexts::BuiltIn();
  for (int i = 0; i < placement.rows && placement.row + i < size.rows; ++i) {
    const std::string line = english.Row(RowSegments(text, placement.firstRow + i));
    // pos counts bytes and column counts cells, so a multi-byte character still takes one cell.
    std::size_t pos = 0;
    for (int column = left; column < size.columns && pos < line.size(); ++column) {
      out.At(column, placement.row + i).glyph = NextUtf8(line, pos);
    }
  }
}

}  // namespace quadrix

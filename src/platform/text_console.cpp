// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text_console.h"

#include "platform/cp437.h"

namespace quadrix {

std::string Cell::ToString() const {
  std::string text(1, '\'');
  AppendUtf8(text, Cp437ToUnicode(code));
  text += "' fg=" + std::to_string(Foreground()) + " bg=" + std::to_string(Background());
  if (Blinks()) text += " blink";
  return text;
}

TextConsole::TextConsole() { SetTextMode(); }

void TextConsole::SetTextMode() {
  window_ = {};
  attribute_ = 0x07;
  cells_.fill(Cell{});
  cursor_ = {1, 1};
}

void TextConsole::BlankAfterModeSwitch() {
  // A default cell carries attribute 0x07, so the screen turns light grey on black whatever
  // attribute_ holds.
  cells_.fill(Cell{});
  cursor_ = {window_.left, window_.top};
}

void TextConsole::SetWindow(int left, int top, int right, int bottom) {
  if (left < 1 || top < 1 || right > kColumns || bottom > kRows || left > right || top > bottom) return;
  window_ = {left, top, right, bottom};
  // The cursor moves into the new window, which keeps later writes inside it; the cells stay
  // untouched.
  cursor_ = {left, top};
}

void TextConsole::ClearScreen() {
  for (int row = window_.top; row <= window_.bottom; ++row) {
    for (int column = window_.left; column <= window_.right; ++column) {
      cells_[Index(column, row)] = Cell{' ', attribute_};
    }
  }
  cursor_ = {window_.left, window_.top};
}

void TextConsole::GotoXY(int column, int row) {
  // In a window whose left edge is 10, column 5 is screen column 14.
  const int x = window_.left + column - 1;
  const int y = window_.top + row - 1;
  if (column < 1 || row < 1 || x > window_.right || y > window_.bottom) return;
  cursor_ = {x, y};
}

void TextConsole::TextColor(int colour) {
  // Keeps the background bits and replaces the blink bit with the colour, so a colour without 128
  // ends blinking: 0x17 with colour 143 becomes 0x9F, then with colour 15 it becomes 0x1F.
  attribute_ = static_cast<std::uint8_t>((attribute_ & 0x70) | (colour & 0x8F));
}

void TextConsole::TextBackground(int colour) {
  // Keeps the text colour and the blink bit: background 1 turns 0x87 into 0x97.
  attribute_ = static_cast<std::uint8_t>((attribute_ & 0x8F) | ((colour & 0x07) << 4));
}

void TextConsole::Write(std::string_view utf8) { WriteCodes(Utf8ToCp437(utf8)); }

void TextConsole::WriteCodes(std::string_view cp437) {
  // The cast keeps codes above 127 positive where char is signed; they index the cells' character
  // set.
  for (char c : cp437) WriteCode(static_cast<std::uint8_t>(c));
}

void TextConsole::WriteCode(std::uint8_t code) {
  cells_[Index(cursor_.column, cursor_.row)] = Cell{code, attribute_};
  // Wraps as soon as the last column is filled, so the cursor stays on a valid cell. Filling the
  // window's bottom right cell therefore scrolls at once.
  if (++cursor_.column > window_.right) LineBreak();
}

void TextConsole::WriteInteger(long long value) { WriteCodes(std::to_string(value)); }

void TextConsole::LineBreak() {
  cursor_.column = window_.left;
  if (cursor_.row < window_.bottom) {
    ++cursor_.row;
  } else {
    ScrollWindowUp();
  }
}

void TextConsole::CursorBack() {
  if (cursor_.column > window_.left) --cursor_.column;
}

void TextConsole::EraseRun(TextPosition from, int count) {
  TextPosition at = from;
  // A count that runs past the window's last row is cut off there.
  for (int i = 0; i < count && at.row <= window_.bottom; ++i) {
    cells_[Index(at.column, at.row)] = Cell{' ', attribute_};
    if (++at.column > window_.right) {
      at.column = window_.left;
      ++at.row;
    }
  }
}

void TextConsole::ScrollWindowUp() {
  ++scrollCount_;
  // Going from top to bottom copies every row before it is overwritten. A window of one row skips
  // this loop and is just blanked.
  for (int row = window_.top; row < window_.bottom; ++row) {
    for (int column = window_.left; column <= window_.right; ++column) {
      cells_[Index(column, row)] = cells_[Index(column, row + 1)];
    }
  }
  for (int column = window_.left; column <= window_.right; ++column) {
    cells_[Index(column, window_.bottom)] = Cell{' ', attribute_};
  }
}

std::string TextConsole::RowText(int row) const {
  std::string codes;
  for (int column = 1; column <= kColumns; ++column) codes += static_cast<char>(At(column, row).code);
  return Cp437ToUtf8(codes);
}

}  // namespace quadrix

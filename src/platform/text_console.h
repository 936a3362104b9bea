// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The PC's 80×25 colour text screen: cells, window, cursor and colours.
//
// Positions handed to the console are 1-based column, row, relative to the
// current window; the window itself and Cursor() are in whole-screen
// coordinates. Writing wraps at the window's right edge and scrolls the window
// at its bottom edge, as the PC's console driver does.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace quadrix {

// One character cell as the video memory holds it: a code page 437 code and
// an attribute (text colour 0-15, background 0-7, blink bit).
struct Cell {
  std::uint8_t code = ' ';
  std::uint8_t attribute = 0x07;

  int Foreground() const { return attribute & 0x0F; }
  int Background() const { return (attribute >> 4) & 0x07; }
  bool Blinks() const { return (attribute & 0x80) != 0; }
  bool operator==(const Cell&) const = default;
  std::string ToString() const;  // "'A' fg=15 bg=1 blink"
};

struct TextPosition {
  int column = 1;
  int row = 1;
  bool operator==(const TextPosition&) const = default;
};

struct TextWindow {
  int left = 1, top = 1, right = 80, bottom = 25;  // whole-screen, inclusive
  bool operator==(const TextWindow&) const = default;
};

class TextConsole {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kRows = 25;

  TextConsole();

  // 80×25 colour text mode: blank cells in light grey on black, the whole
  // screen as window, the cursor at the top left, text colour 7, background 0.
  void SetTextMode();
  // What the return from the graphics screen leaves: the video memory blank
  // (light grey on black) and the cursor at the window's top left, while the
  // console's own window and colours stay as the program set them.
  void BlankAfterModeSwitch();

  // Restricts clearing, cursor placement and writing to the rectangle given in
  // whole-screen coordinates; an invalid rectangle is ignored.
  void SetWindow(int left, int top, int right, int bottom);
  void ClearScreen();                  // the window in blanks of the current colours
  void GotoXY(int column, int row);    // window-relative; outside the window: ignored
  void TextColor(int colour);          // 0-15, plus 128 for blinking
  void TextBackground(int colour);     // 0-7

  // Writes code page 437 text at the cursor. `Write` takes program text in
  // UTF-8 and converts it; `WriteCodes` takes code page 437 bytes as they are.
  void Write(std::string_view utf8);
  void WriteCodes(std::string_view cp437);
  void WriteCode(std::uint8_t code);
  void WriteInteger(long long value);
  void LineBreak();  // column 1 of the next row; scrolls the window on its last row
  void WriteLine(std::string_view utf8) {
    Write(utf8);
    LineBreak();
  }
  // Moves the cursor one cell back within the current row (the line editor's
  // backspace); at the window's left edge it stays.
  void CursorBack();
  // Blanks `count` cells in the current colours from a whole-screen position,
  // wrapping at the window's edges as writing does but never scrolling and
  // never moving the cursor (the line editor erasing what it echoed).
  void EraseRun(TextPosition from, int count);
  // How often the window has scrolled so far: a caller that remembered a
  // position can follow it as the text moves up.
  std::uint64_t ScrollCount() const { return scrollCount_; }

  const Cell& At(int column, int row) const { return cells_[Index(column, row)]; }  // whole screen
  TextPosition Cursor() const { return cursor_; }                                   // whole screen
  TextPosition WindowCursor() const {
    return {cursor_.column - window_.left + 1, cursor_.row - window_.top + 1};
  }
  const TextWindow& Window() const { return window_; }
  std::uint8_t Attribute() const { return attribute_; }

  // The characters of one row as UTF-8 (tests and diagnostics).
  std::string RowText(int row) const;

 private:
  static int Index(int column, int row) { return (row - 1) * kColumns + (column - 1); }
  void ScrollWindowUp();

  std::array<Cell, kColumns * kRows> cells_{};
  TextWindow window_{};
  TextPosition cursor_{};
  std::uint8_t attribute_ = 0x07;
  std::uint64_t scrollCount_ = 0;
};

}  // namespace quadrix

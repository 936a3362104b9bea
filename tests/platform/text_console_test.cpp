// SPDX-License-Identifier: GPL-3.0-or-later
// The text console: window-relative cursor, wrapping and scrolling.

#include <gtest/gtest.h>

#include "platform/text_console.h"

namespace quadrix {
namespace {

// The window is 15 columns by one row, and GotoXY counts from 1 inside it while Cursor() reports
// screen positions: column 3 becomes 35 + 3 - 1 = 37. A position outside is dropped whole, not
// clamped to the edge, so the cursor must still be at 37 after each attempt.
TEST(TextConsoleTest, PlacesTheCursorRelativeToTheWindowAndIgnoresPositionsOutsideIt) {
  TextConsole text;
  text.SetWindow(35, 25, 49, 25);
  text.GotoXY(3, 1);
  EXPECT_EQ(text.Cursor(), (TextPosition{37, 25}));
  const struct {
    int column, row;
  } kOutside[] = {{0, 1}, {16, 1}, {1, 2}, {1, 0}, {-5, -5}, {100, 100}};
  for (const auto& position : kOutside) {
    text.GotoXY(position.column, position.row);
    EXPECT_EQ(text.Cursor(), (TextPosition{37, 25})) << position.column << "," << position.row;
  }
}

TEST(TextConsoleTest, WritesInTheCurrentColoursWithTheBlinkBit) {
  TextConsole text;
  text.TextBackground(1);
  text.TextColor(143);
  text.GotoXY(5, 3);
  text.Write("Ä");
  // Colour 143 is 0x8F: the low four bits give foreground 0x0F and the top bit is blink.
  // Background 1 goes in as 0x10. The ü's sibling Ä is stored as its code page 437 code, 142.
  EXPECT_EQ(text.At(5, 3), (Cell{142, 0x80 | 0x10 | 0x0F})) << text.At(5, 3).ToString();
  text.TextColor(14);
  text.TextBackground(9);  // only 0-7 exist as backgrounds
  // Colour 14 has no blink bit, so setting it also ends the blinking that 143 began.
  EXPECT_EQ(text.Attribute(), 0x1E);
}

TEST(TextConsoleTest, WrapsAtTheWindowsRightEdge) {
  TextConsole text;
  text.GotoXY(79, 1);
  text.Write("abc");
  EXPECT_EQ(text.At(79, 1).code, 'a');
  EXPECT_EQ(text.At(80, 1).code, 'b');
  EXPECT_EQ(text.At(1, 2).code, 'c');
  EXPECT_EQ(text.Cursor(), (TextPosition{2, 2}));

  text.SetWindow(10, 5, 12, 7);
  // No GotoXY comes first: SetWindow has moved the cursor to the window's top left, so "w" lands
  // at column 10. After column 12 the text wraps to column 10, not to column 1 of the screen.
  text.Write("wxyz");
  EXPECT_EQ(text.At(12, 5).code, 'y');
  EXPECT_EQ(text.At(10, 6).code, 'z');
}

TEST(TextConsoleTest, ScrollsOnTheLastRow) {
  TextConsole text;
  text.GotoXY(1, 24);
  text.Write("top");
  text.GotoXY(1, 25);
  text.Write("bottom");
  text.LineBreak();
  EXPECT_EQ(text.RowText(23).substr(0, 3), "top");
  EXPECT_EQ(text.RowText(24).substr(0, 6), "bottom");
  EXPECT_EQ(text.RowText(25), std::string(80, ' '));
  EXPECT_EQ(text.Cursor(), (TextPosition{1, 25}));

  // Writing into the last cell of the screen scrolls as well.
  text.GotoXY(80, 25);
  // The wrap happens as soon as the cell is filled, not at the next character, so the "!" has
  // already moved up to row 24.
  text.Write("!");
  EXPECT_EQ(text.At(80, 24).code, '!');
  EXPECT_EQ(text.Cursor(), (TextPosition{1, 25}));
}

TEST(TextConsoleTest, ScrollsOnlyInsideTheWindow) {
  TextConsole text;
  text.GotoXY(1, 1);
  text.Write("outside");
  text.SetWindow(5, 10, 20, 12);
  text.TextBackground(1);
  text.ClearScreen();
  text.Write("one");
  text.LineBreak();
  text.Write("two");
  text.LineBreak();
  text.Write("three");
  text.LineBreak();
  // The third line break, on the window's last row, pushes "one" out. RowText covers the full
  // screen row, so window column 5 is index 4.
  EXPECT_EQ(text.RowText(10).substr(4, 3), "two");
  EXPECT_EQ(text.RowText(11).substr(4, 5), "three");
  EXPECT_EQ(text.At(5, 12), (Cell{' ', 0x17}));  // the new row in the current colours
  EXPECT_EQ(text.RowText(1).substr(0, 7), "outside");
  EXPECT_EQ(text.At(4, 10), Cell{});  // left of the window: untouched
}

TEST(TextConsoleTest, ClearsTheWindowAndHomesTheCursor) {
  TextConsole text;
  text.Write("keep");
  text.SetWindow(35, 25, 49, 25);
  text.TextBackground(0);
  text.TextColor(0);
  text.ClearScreen();
  EXPECT_EQ(text.Cursor(), (TextPosition{35, 25}));
  EXPECT_EQ(text.At(49, 25), (Cell{' ', 0x00}));
  EXPECT_EQ(text.At(50, 25), Cell{});
  EXPECT_EQ(text.RowText(1).substr(0, 4), "keep");
}

}  // namespace
}  // namespace quadrix

namespace quadrix {
namespace {

TEST(TextConsoleTest, ReturnFromGraphicsBlanksTheCellsButKeepsTheColours) {
  TextConsole text;
  text.TextColor(15);
  text.Write("before");
  text.BlankAfterModeSwitch();
  EXPECT_EQ(text.RowText(1), std::string(80, ' '));
  // Unlike ClearScreen, this blanking does not use the current attribute: the cells return to
  // their default while 0x0F stays set for later writes.
  EXPECT_EQ(text.At(1, 1), Cell{});
  EXPECT_EQ(text.Cursor(), (TextPosition{1, 1}));
  EXPECT_EQ(text.Attribute(), 0x0F);  // a form drawn next is white, as the program left it
}

}  // namespace
}  // namespace quadrix

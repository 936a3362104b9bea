// SPDX-License-Identifier: GPL-3.0-or-later
// The frames the writer sends: only what changed, colours only when they
// change, and the cursor where the program's cursor stands.

#include "frontends/terminal/screen_writer.h"

#include <gtest/gtest.h>

namespace quadrix {
namespace {

CellGrid Blank(int columns, int rows) {
  CellGrid grid(columns, rows);
  TermCell cell;
  cell.foreground = TermColour::Indexed(7);
  cell.background = TermColour::Indexed(0);
  grid.Fill(cell);
  return grid;
}

TEST(ScreenWriterTest, FirstFrameClearsAndDrawsEveryCell) {
  ScreenWriter writer;
  CellGrid grid = Blank(3, 2);
  grid.At(0, 0).glyph = U'A';
  std::string out;
  writer.Render(grid, CursorCell{1, 1}, out);
  // hide the cursor, clear, colours once, six cells in two rows, the cursor shown at 2,2
  EXPECT_EQ(out, "\x1b[?25l\x1b[0m\x1b[H\x1b[2J\x1b[37;40mA  \x1b[2;1H   \x1b[2;2H\x1b[?25h");
}

TEST(ScreenWriterTest, LaterFramesWriteOnlyTheChangedCells) {
  ScreenWriter writer;
  CellGrid grid = Blank(10, 3);
  std::string out;
  writer.Render(grid, CursorCell{0, 0}, out);

  out.clear();
  writer.Render(grid, CursorCell{0, 0}, out);
  EXPECT_EQ(out, "") << "nothing changed, nothing sent";

  // Two neighbours and one far cell change, the far one in another colour.
  grid.At(4, 1).glyph = U'x';
  grid.At(5, 1).glyph = U'y';
  grid.At(8, 2).glyph = U'z';
  grid.At(8, 2).foreground = TermColour::FromRgb(0xFFFF55);
  out.clear();
  writer.Render(grid, CursorCell{6, 1}, out);
  EXPECT_EQ(out, "\x1b[?25l\x1b[2;5Hxy\x1b[3;9H\x1b[38;2;255;255;85mz\x1b[2;7H\x1b[?25h");

  // The next cell in the same colour needs no colour code; a different
  // background only its own.
  grid.At(9, 2).glyph = U'!';
  grid.At(9, 2).foreground = TermColour::FromRgb(0xFFFF55);
  grid.At(9, 2).background = TermColour::Indexed(4);
  out.clear();
  writer.Render(grid, std::nullopt, out);
  EXPECT_EQ(out, "\x1b[?25l\x1b[3;10H\x1b[44m!");
}

TEST(ScreenWriterTest, CursorIsPlacedAfreshAfterAGlyphOfUncertainWidth) {
  ScreenWriter writer;
  CellGrid grid = Blank(4, 1);
  std::string out;
  writer.Render(grid, std::nullopt, out);
  grid.At(0, 0).glyph = U'π';  // ambiguous width: some terminals draw it two cells wide
  grid.At(1, 0).glyph = U'²';  // Latin-1: always one cell
  grid.At(2, 0).glyph = U'─';
  grid.At(3, 0).glyph = U'a';
  out.clear();
  writer.Render(grid, std::nullopt, out);
  EXPECT_EQ(out, "\x1b[?25l\x1b[1;1Hπ\x1b[1;2H²─a");
}

TEST(ScreenWriterTest, InvalidatedOrResizedScreenIsDrawnAnew) {
  ScreenWriter writer;
  CellGrid grid = Blank(2, 1);
  std::string out;
  writer.Render(grid, std::nullopt, out);
  writer.Invalidate();
  out.clear();
  writer.Render(grid, std::nullopt, out);
  EXPECT_EQ(out, "\x1b[?25l\x1b[0m\x1b[H\x1b[2J\x1b[37;40m  ");
  out.clear();
  writer.Render(Blank(1, 1), std::nullopt, out);
  EXPECT_EQ(out, "\x1b[?25l\x1b[0m\x1b[H\x1b[2J\x1b[37;40m ");
}

TEST(ScreenWriterTest, ControlCodesNeverReachTheTerminal) {
  ScreenWriter writer;
  CellGrid grid = Blank(3, 1);
  grid.At(0, 0).glyph = U'\x1b';
  grid.At(1, 0).glyph = U'\x7f';
  grid.At(2, 0).glyph = U'\a';
  std::string out;
  writer.Render(grid, std::nullopt, out);
  EXPECT_EQ(out.find('\a'), std::string::npos);
  EXPECT_EQ(out.find('\x7f'), std::string::npos);
  EXPECT_EQ(out.rfind("\x1b[37;40m   "), out.size() - 11);
}

}  // namespace
}  // namespace quadrix

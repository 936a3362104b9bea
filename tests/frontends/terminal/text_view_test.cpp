// SPDX-License-Identifier: GPL-3.0-or-later
// The PC's text screen as terminal cells, in each colour depth, and the
// notice for a terminal that is too small.

#include "frontends/terminal/text_view.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"

namespace quadrix {
namespace {

// Checks how the PC's text screen becomes terminal cells: which colour depth the environment
// selects, how a PC colour is written as SGR parameters, and what DrawTextScreen makes of glyphs,
// blinking and colours. The drawing tests write to a TextConsole, whose positions count from 1,
// draw it into a CellGrid, which counts from 0, and look at single cells. The last test turns the
// size notice's grid into a string to search it.
TEST(TerminalColourTest, DepthFromTheEnvironment) {
  struct Case {
    const char* noColor;
    const char* colorTerm;
    const char* term;
    ColourDepth depth;
  };
  const Case cases[] = {
      {nullptr, "truecolor", "xterm-256color", ColourDepth::kTrueColour},
      {nullptr, "24bit", "xterm", ColourDepth::kTrueColour},
      {nullptr, nullptr, "xterm-256color", ColourDepth::kIndexed256},
      {nullptr, "", "screen-256color", ColourDepth::kIndexed256},
      {nullptr, "yes", "xterm", ColourDepth::kAnsi16},
      {nullptr, nullptr, "linux", ColourDepth::kAnsi16},
      {nullptr, nullptr, nullptr, ColourDepth::kAnsi16},
      {"1", "truecolor", "xterm-256color", ColourDepth::kNone},
      {"", "truecolor", "xterm", ColourDepth::kTrueColour},  // set but empty: no effect
  };
  for (const Case& c : cases) {
    // A null stands for a variable that is not set; it is printed as "-" because a null char
    // pointer must not be streamed.
    EXPECT_EQ(DetectColourDepth(c.noColor, c.colorTerm, c.term), c.depth)
        << (c.noColor ? c.noColor : "-") << " " << (c.colorTerm ? c.colorTerm : "-") << " " << (c.term ? c.term : "-");
  }
}

TEST(TerminalColourTest, EveryPcColourInEveryDepth) {
  // ANSI counts red as 1 and blue as 4; the PC the other way round.
  const char* ansi16[16] = {"30", "34", "32", "36", "31", "35", "33", "37",
                            "90", "94", "92", "96", "91", "95", "93", "97"};
  for (int colour = 0; colour < 16; ++colour) {
    std::string sgr;
    AppendSgrColour(sgr, PcColour(colour, ColourDepth::kAnsi16), false);
    EXPECT_EQ(sgr, ansi16[colour]) << "colour " << colour;

    const Rgb& rgb = kVgaPalette[colour];
    EXPECT_EQ(PcColour(colour, ColourDepth::kTrueColour),
              TermColour::FromRgb((std::uint32_t{rgb[0]} << 16) | (std::uint32_t{rgb[1]} << 8) | rgb[2]));
    // The nearest of the 256 is a fixed colour, and no other PC colour is nearer to it.
    const TermColour indexed = PcColour(colour, ColourDepth::kIndexed256);
    ASSERT_EQ(indexed.kind, TermColour::Kind::kIndexed);
    // Indices 0 to 15 are the ones a terminal's theme may redefine; from 16 on come the colour
    // cube and the greys.
    EXPECT_GE(indexed.value, 16u);
    EXPECT_EQ(PcColour(colour, ColourDepth::kNone), TermColour::Default());
  }
  std::string sgr;
  AppendSgrColour(sgr, PcColour(14, ColourDepth::kTrueColour), false);
  // sgr += ';' yields sgr itself, so the separator is in place before the colour is appended. The
  // last argument selects the background: blue 0000AA becomes 48;5;19, and PC red, 31 as a
  // foreground, becomes 41.
  AppendSgrColour(sgr += ';', PcColour(1, ColourDepth::kIndexed256), true);
  AppendSgrColour(sgr += ';', PcColour(4, ColourDepth::kAnsi16), true);
  EXPECT_EQ(sgr, "38;2;255;255;85;48;5;19;41");
}

TEST(TextViewTest, CellsShowTheirGlyphsAndColours) {
  TextConsole text;
  text.TextColor(14);
  text.TextBackground(1);
  text.GotoXY(1, 1);
  // Code 0 is appended as a string of its own because a literal converted to std::string ends at
  // its first null character.
  text.WriteCodes(std::string("\x01\xe3\xfd\xc9\x7f") + std::string(1, '\0'));  // ☺ π ² ╔ ⌂ and code 0
  CellGrid grid;
  DrawTextScreen(text, ColourDepth::kTrueColour, true, grid);
  ASSERT_EQ(grid.Columns(), 80);
  ASSERT_EQ(grid.Rows(), 25);
  const std::u32string expected = U"☺π²╔⌂ ";
  for (int column = 0; column < 6; ++column) {
    EXPECT_EQ(grid.At(column, 0).glyph, expected[column]) << column;
    EXPECT_EQ(grid.At(column, 0).foreground, TermColour::FromRgb(0xFFFF55));
    EXPECT_EQ(grid.At(column, 0).background, TermColour::FromRgb(0x0000AA));
  }
  // Six cells were written; the next one keeps its black background although TextBackground(1) is
  // in force.
  EXPECT_EQ(grid.At(6, 0).background, TermColour::FromRgb(0x000000));
}

TEST(TextViewTest, BlinkingCellsAreBlankInTheHiddenPhase) {
  TextConsole text;
  // Adding 128 to a text colour makes the cells written with it blink; the colour itself is 11.
  text.TextColor(128 + 11);
  text.GotoXY(35, 25);
  text.Write("SPACE");
  CellGrid shown, hidden;
  DrawTextScreen(text, ColourDepth::kAnsi16, true, shown);
  DrawTextScreen(text, ColourDepth::kAnsi16, false, hidden);
  EXPECT_EQ(shown.At(34, 24).glyph, U'S');
  EXPECT_EQ(hidden.At(34, 24).glyph, U' ');
  EXPECT_EQ(hidden.At(34, 24).background, shown.At(34, 24).background);
  EXPECT_TRUE(AnyCellBlinks(text));
  text.SetTextMode();
  EXPECT_FALSE(AnyCellBlinks(text));
}

TEST(TextViewTest, WithoutColoursACellOnAColouredBackgroundIsReversed) {
  TextConsole text;
  text.TextBackground(1);
  text.TextColor(15);
  text.Write("a");
  text.TextColor(1);
  text.Write("b");  // blue on blue: nothing to see on the PC either
  CellGrid grid;
  DrawTextScreen(text, ColourDepth::kNone, true, grid);
  EXPECT_TRUE(grid.At(0, 0).reverse);
  EXPECT_EQ(grid.At(0, 0).glyph, U'a');
  EXPECT_EQ(grid.At(1, 0).glyph, U' ');
  // Nothing was written here, so the background is still black and the cell is not reversed.
  EXPECT_FALSE(grid.At(2, 0).reverse);
  EXPECT_EQ(grid.At(0, 0).foreground, TermColour::Default());
}

// Ends each row with a line break, so a search finds a phrase only when it stands whole on one
// row.
std::string GridText(const CellGrid& grid) {
  std::string text;
  for (int row = 0; row < grid.Rows(); ++row) {
    for (int column = 0; column < grid.Columns(); ++column) AppendUtf8(text, grid.At(column, row).glyph);
    text += '\n';
  }
  return text;
}

TEST(TextViewTest, SizeNoticeIsWrappedToTheTerminal) {
  const std::string wide = GridText(SizeNotice(79, 25));
  EXPECT_NE(wide.find("Bitte das Terminal auf mindestens 80 × 24 Zeichen vergrößern."), std::string::npos);
  EXPECT_NE(wide.find("79 × 25"), std::string::npos);

  const CellGrid narrow = SizeNotice(20, 10);
  EXPECT_EQ(narrow.Columns(), 20);
  EXPECT_EQ(narrow.Rows(), 10);
  const std::string text = GridText(narrow);
  // At 20 columns the sentence has to be broken over several rows, so only single words are looked
  // for.
  for (const char* word : {"Bitte", "Terminal", "mindestens", "Zeichen", "vergrößern."}) {
    EXPECT_NE(text.find(word), std::string::npos) << word << "\n" << text;
  }
  // No word fits into these sizes, and 0 × 0 has no cell at all; the notice must still be made
  // without an exception.
  EXPECT_NO_THROW(SizeNotice(1, 1));
  EXPECT_NO_THROW(SizeNotice(0, 0));
}

}  // namespace
}  // namespace quadrix

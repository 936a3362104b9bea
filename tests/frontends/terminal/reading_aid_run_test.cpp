// SPDX-License-Identifier: GPL-3.0-or-later
// The English reading aid in a terminal of 160 columns: the screen on the
// left as usual, the English of its rows beside it; narrower, no aid.

#if QUADRIX_HAVE_VTERM

#include <gtest/gtest.h>

#include "pty_terminal.h"

namespace quadrix::testing {
namespace {

// Keys typed before the program has the terminal in raw mode would wait in
// the line discipline.
PtyTerminal& Started(PtyTerminal& terminal) {
  EXPECT_TRUE(terminal.WaitUntil([&] { return terminal.AltScreen(); })) << "the program did not take over the terminal";
  return terminal;
}

TEST(ReadingAidRunTest, At160ColumnsTheEnglishRowsStandBesideTheScreen) {
  PtyOptions options;
  options.arguments = {"--frontend=terminal", "--reading-aid=en"};
  options.columns = 160;
  PtyTerminal terminal(options);
  Started(terminal).Type(" ");
  // The menu's last English row: the whole menu has come (a frame may
  // arrive in more than one read).
  ASSERT_TRUE(terminal.WaitForText("Please enter the number you want ---->")) << terminal.ScreenText();
  // Row 6 of the menu: the German box on the left, from column 1, and its
  // English from column 82.
  EXPECT_NE(terminal.Row(6).find("│ > 1 <  Differentialrechnung ^3"), std::string::npos) << terminal.Row(6);
  EXPECT_EQ(terminal.Glyph(2, 6), U'│');
  EXPECT_EQ(terminal.Glyph(82, 6), U'>');
  EXPECT_NE(terminal.Row(6).find("> 1 <  Differential calculus ^3  > 2 <  Integral calculus ^5"), std::string::npos)
      << terminal.Row(6);
  EXPECT_NE(terminal.Row(16).find("Please enter the number you want ---->"), std::string::npos) << terminal.Row(16);

  // The curve discussion's results, numbers as the screen has them.
  terminal.Type("11\r-3\r0\r0\r");
  ASSERT_TRUE(terminal.WaitForText("Extreme point 1: (2.00/-4.00)  Extreme point 2: (0.00/0.00)"))
      << terminal.ScreenText();
  EXPECT_NE(terminal.ScreenText().find("Input of coefficient b: -3  Input of parameter  d: 0"), std::string::npos)
      << terminal.ScreenText();
}

TEST(ReadingAidRunTest, NarrowerTerminalsShowTheScreenAlone) {
  PtyOptions options;
  options.arguments = {"--frontend=terminal", "--reading-aid=en"};
  options.columns = 159;
  PtyTerminal terminal(options);
  Started(terminal).Type(" ");
  ASSERT_TRUE(terminal.WaitForText("Differentialrechnung ^3")) << terminal.ScreenText();
  terminal.ReadFor(200);
  EXPECT_EQ(terminal.ScreenText().find("Differential calculus"), std::string::npos) << terminal.ScreenText();
}

}  // namespace
}  // namespace quadrix::testing

#endif  // QUADRIX_HAVE_VTERM

// SPDX-License-Identifier: GPL-3.0-or-later
// Line input of numbers on the screen: echo, editing, recall, rejection.

#include <gtest/gtest.h>

#include "shell/console_helpers.h"
#include "support/session.h"

namespace quadrix::testing {
namespace {

// Reads two numbers, the first at column 10, row 5, into coefA and coefB.
void ReadTwoNumbers(Program& p) {
  p.pc.text.TextColor(15);
  p.pc.text.GotoXY(10, 5);
  p.coef.coefA = ReadReal(p);
  p.coef.coefB = ReadReal(p);
}

TEST(ReadRealTest, EchoesAndEditsTheLine) {
  const struct {
    const char* keys;
    Real80 value;
  } kCases[] = {
      {"12{Enter}", 12},
      {"123{Backspace}{Backspace}4{Enter}", 14},
      {"999{Esc}7{Enter}", 7},
      {"{Enter}{Enter}8{Enter}", 8},         // Enter alone is no entry
      {"  5 6{Enter}", 5},                  // two numbers: the first
      {"{Up}{F1}3{Enter}", 3},              // keys without a character type nothing
      {"{Ctrl-A}4{Enter}", 4},              // other control keys are ignored
      {"-1,25{Enter}", -1.25L},              // the decimal comma
  };
  for (const auto& c : kCases) {
    Session s;
    s.RunProcedure(ReadTwoNumbers, c.keys);
    EXPECT_EQ(s.program().coef.coefA, c.value) << c.keys;
  }
}

TEST(ReadRealTest, EnterAloneGoesOnAtTheStartOfTheNextRow) {
  Session s;
  s.RunProcedure(ReadTwoNumbers, "{Enter}42");
  EXPECT_EQ(s.Text(1, 6, 3), "42 ");
  EXPECT_EQ(s.text().Cursor(), (TextPosition{3, 6}));
}

TEST(ReadRealTest, RecallsThePreviousEntryWithCtrlDAndCtrlF) {
  Session s;
  s.RunProcedure(ReadTwoNumbers, "3.25{Enter}{Ctrl-D}{Ctrl-D}{Enter}");
  EXPECT_EQ(s.program().coef.coefB, 3.0L);
  Session t;
  t.RunProcedure(ReadTwoNumbers, "3.25{Enter}{Ctrl-D}{Ctrl-F}{Enter}");
  EXPECT_EQ(t.program().coef.coefB, 3.25L);
  EXPECT_EQ(t.Text(1, 6, 5), "3.25 ");
}

TEST(ReadRealTest, TakesAtMost126Characters) {
  Session s;
  s.RunProcedure(ReadTwoNumbers, std::string(130, '1'));
  EXPECT_EQ(s.text().Cursor(), (TextPosition{10 + 126 - 80, 6}));
}

TEST(ReadRealTest, RejectsTextThatIsNoNumberAndReadsAgainInPlace) {
  for (const char* bad : {"abc", "1,,5", "-", "1e5000", "2e4932"}) {
    Session s;
    s.RunProcedure(ReadTwoNumbers, std::string(bad) + "{Enter}");
    ASSERT_FALSE(s.Ended());
    EXPECT_EQ(s.Tones(), std::vector<int>{440}) << bad;
    EXPECT_EQ(s.Text(10, 5, 8), std::string(8, ' ')) << bad;
    EXPECT_EQ(s.text().Cursor(), (TextPosition{10, 5})) << bad;
    Session t;
    t.RunProcedure(ReadTwoNumbers, std::string(bad) + "{Enter}6{Enter}");
    EXPECT_EQ(t.program().coef.coefA, 6.0L) << bad;
    EXPECT_EQ(t.Text(10, 5, 2), "6 ") << bad;
  }
}

TEST(WaitForSpaceTest, PassesOverOtherKeysSilently) {
  Session s;
  s.RunProcedure(WaitForSpace, "x{F1}{Space}");
  EXPECT_TRUE(s.Ended());
  EXPECT_TRUE(s.Tones().empty());
  EXPECT_EQ(s.KeysRead(), (std::vector<int>{'x', 0, 59, ' '}));
  EXPECT_EQ(s.text().Attribute(), 0x0F);
  EXPECT_EQ(s.Text(35, 25, 13), " Drücke SPACE");
}

}  // namespace
}  // namespace quadrix::testing

namespace quadrix::testing {
namespace {

// A number read at the bottom of the screen, where the echo wraps and the
// window scrolls.
void ReadAtTheBottom(Program& p) {
  p.pc.text.TextColor(15);
  p.pc.text.GotoXY(1, 1);
  p.pc.text.Write("top");
  p.pc.text.GotoXY(70, 24);
  p.coef.coefA = ReadReal(p);
}

TEST(ReadRealTest, ARejectedEntryThatScrolledIsErasedWhereItStandsNow) {
  Session s;
  // 100 characters from column 70 of row 24 wrap twice; Enter on row 25 scrolls.
  s.RunProcedure(ReadAtTheBottom, std::string(100, 'x') + "{Enter}");
  ASSERT_FALSE(s.Ended());
  EXPECT_EQ(s.Tones(), std::vector<int>{440});
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(s.Row(row).find('x'), std::string::npos) << "row " << row << ": " << s.Row(row);
  }
  EXPECT_EQ(s.text().Cursor(), (TextPosition{70, 22}));  // the entry began there before two scrolls
  Session t;
  t.RunProcedure(ReadAtTheBottom, std::string(100, 'x') + "{Enter}7{Enter}");
  EXPECT_EQ(t.program().coef.coefA, 7.0L);
}

}  // namespace
}  // namespace quadrix::testing

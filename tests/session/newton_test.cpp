// SPDX-License-Identifier: GPL-3.0-or-later
// Topic 4: Newton's method, one table row per Enter, 13 rows a page.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/expected_rows.h"
#include "shell/console_helpers.h"
#include "support/session.h"
#include "topics/newton.h"

namespace quadrix::testing {
namespace {

// a to f and the start value as typed, separated by commas; then precision
// "0" and the SPACE that closes the plot.
std::string NewtonScript(const char* entries) { return ScriptOf(entries) + "0{Space}"; }

std::string Enters(int count) {
  std::string keys;
  for (int i = 0; i < count; ++i) keys += "{Enter}";
  return keys;
}

const std::string kTableRule = "  │" + std::string(17, ' ') + "│" + std::string(19, ' ') + "│" + std::string(20, ' ') + "│";

// One table row as it stands on the screen.
std::string TableRow(const std::string& xn, const std::string& dfxn, const std::string& fxn) {
  return ExpectedRow().Put(3, "│").Put(4, xn).Put(21, "│").Put(22, dfxn).Put(41, "│").Put(42, fxn).Put(62, "│").Text();
}

// f(x) = x⁵ − 2x⁴ + 3x³ − 4x² + 5x − 3 has the root 1, with f'(1) = 3.
TEST(NewtonTest, RootOnTheFirstRowGoldenScreen) {
  Session s;
  s.Run(std::string(kToMenu) + "4" + NewtonScript("1,-2,3,-4,5,-3,1") + "{Enter}");
  ASSERT_FALSE(s.Ended());  // at the final SPACE wait
  const std::vector<std::string> expected = {
      ExpectedRow("  f (x) = 1.00x^5 + -2.00x^4 +3.00x^3 + -4.00x^2 + 5.00x + -3.00").Put(69, "- Normalform").Text(),
      ExpectedRow("  f'(x) = 5.00x^4 + -8.00x^3 + 9.00x^2 + -8.00x + 5.00").Put(69, "- Ableitung").Text(),
      ExpectedRow().Text(),
      ExpectedRow().Text(),
      ExpectedRow().Text(),
      ExpectedRow("   Annäherung der Nullstelle bis 4 Stellen hinter dem Komma ").Text(),
      ExpectedRow("  ┌" + Repeat("─", 17) + "┬" + Repeat("─", 19) + "┬" + Repeat("─", 20) + "┐").Text(),
      ExpectedRow("  │ Startwert       │   f'(xn)          │      f(x)          │").Text(),
      ExpectedRow("  ├" + Repeat("─", 17) + "┼" + Repeat("─", 19) + "┼" + Repeat("─", 20) + "┤").Text(),
      TableRow("1.0000000000", "3.0000000000", "0.0000000000"),
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(s.Row(static_cast<int>(i) + 1), expected[i]) << "row " << i + 1;
  }
  for (int row = 11; row <= 22; ++row) EXPECT_EQ(s.Row(row), ExpectedRow().Text()) << "row " << row;
  EXPECT_EQ(s.Row(20), ExpectedRow().Text());  // "RETURN" erased
  EXPECT_EQ(s.Row(23), ExpectedRow().Put(10, "Nullstelle liegt bei : 1.0000000000").Text());
  EXPECT_EQ(s.Row(25), ExpectedRow().Put(35, " Drücke SPACE").Text());

  // Rules white, numbers yellow.
  std::string colours = ColourRow('f');
  for (int column : {4, 22, 42}) {
    for (int i = 0; i < 12; ++i) colours[static_cast<std::size_t>(column - 1 + i)] = 'e';
  }
  EXPECT_EQ(s.ForegroundRow(10), colours);
  EXPECT_EQ(s.ForegroundRow(1), ColourRow('f'));
  EXPECT_EQ(s.ForegroundRow(8), ColourRow('f'));
  EXPECT_EQ(s.ForegroundRow(23).substr(9, 35), std::string(35, 'f'));

  s.Run(std::string(kToMenu) + "4" + NewtonScript("1,-2,3,-4,5,-3,1") + "{Enter}{Space}");
  EXPECT_EQ(s.text().Cursor(), (TextPosition{43, 16}));  // back at the menu prompt
  const Coefficients& k = s.program().coef;
  EXPECT_EQ(k.coefA, 1.0L);
  EXPECT_EQ(k.coefF, -3.0L);
}

TEST(NewtonTest, InputFormWithHighlightedLetters) {
  Session s;
  s.Run(std::string(kToMenu) + "4" + "1{Enter}2{Enter}3{Enter}4{Enter}5{Enter}6{Enter}7{Enter}");
  ASSERT_FALSE(s.Ended());
  const std::vector<std::string> expected = {
      " Newton-Verfahren zur Berechnung einer Nullstelle 5ten Grades ",
      " " + std::string(60, '*') + " ",
      "",
      " f(x) = ax^5 + bx^4 + cx^3 + dx^2 + ex + f",
      "",
      " Eingabe von Parameter a: 1",
      " Eingabe von Parameter b: 2",
      " Eingabe von Parameter c: 3",
      " Eingabe von Parameter d: 4",
      " Eingabe von Parameter e: 5",
      " Eingabe von Parameter f: 6",
      " Geben Sie den Startwert ein :7",
      " Eingabe für die Genauigkeit für das Zeichnen (0-9):",
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(s.Row(static_cast<int>(i) + 1), ExpectedRow(expected[i]).Text()) << "row " << i + 1;
  }
  std::string letters = ColourRow('f');
  for (int column : {9, 16, 23, 30, 37, 42}) letters[static_cast<std::size_t>(column - 1)] = 'e';
  EXPECT_EQ(s.ForegroundRow(4), letters);
  EXPECT_EQ(s.program().newton.xn, 7.0L);
  EXPECT_EQ(s.text().Cursor(), (TextPosition{53, 13}));
}

// Wrong keys at the precision prompt are passed over without a tone.
TEST(NewtonTest, WrongPrecisionKeysAreIgnoredSilently) {
  Session s;
  s.RunProcedure(NewtonModule, "0{Enter}0{Enter}0{Enter}0{Enter}1{Enter}-2{Enter}2{Enter}x{Esc}{F1}");
  ASSERT_FALSE(s.Ended());
  EXPECT_TRUE(s.Tones().empty());
  EXPECT_EQ(s.program().plot.precisionKey, static_cast<char>(59));  // F1's scan code
  EXPECT_EQ(s.Row(13), ExpectedRow(" Eingabe für die Genauigkeit für das Zeichnen (0-9):").Text());

  s.RunProcedure(NewtonModule, "0{Enter}0{Enter}0{Enter}0{Enter}1{Enter}-2{Enter}2{Enter}x7");
  EXPECT_TRUE(s.Tones().empty());
  const PlotState& plot = s.program().plot;
  EXPECT_EQ(plot.precisionKey, '7');
  EXPECT_EQ(plot.polyCoef, (std::array<Real80, 6>{-2.0L, 1.0L, 0.0L, 0.0L, 0.0L, 0.0L}));
}

struct ConvergenceCase {
  const char* name;
  const char* entries;
  int steps;           // table rows until convergence
  const char* result;  // row 23 from column 10
};

// For f(x) = x² every step halves x, and the step is the new x: from 0.5 the
// 13th step is the first below 0.0001, from 2^38 the 52nd. The result is
// that step's xNext, 2^-14, not the xn of its row, 2^-13.
const ConvergenceCase kConvergence[] = {
    {"a step of exactly 0.0001 is not yet converged", "0,0,0,0,1,-0.0001,0", 2,
     "Nullstelle liegt bei : 0.0001000000"},
    {"converged on the 13th row: the page is blanked first", "0,0,0,1,0,0,0.5", 13,
     "Nullstelle liegt bei : 0.0000610352"},
    {"converged on the 52nd row: the result, not the failure screen", "0,0,0,1,0,0,274877906944", 52,
     "Nullstelle liegt bei : 0.0000610352"},
};

TEST(NewtonTest, ConvergesAfterTheExpectedNumberOfRows) {
  for (const ConvergenceCase& c : kConvergence) {
    SCOPED_TRACE(c.name);
    Session s;
    s.RunProcedure(NewtonModule, NewtonScript(c.entries) + Enters(c.steps - 1));
    ASSERT_FALSE(s.Ended());
    EXPECT_EQ(s.Text(70, 20, 6), "RETURN");  // still waiting at the last row
    EXPECT_EQ(s.Row(23), ExpectedRow().Text());

    s.RunProcedure(NewtonModule, NewtonScript(c.entries) + Enters(c.steps));
    ASSERT_FALSE(s.Ended());
    EXPECT_EQ(s.Row(23), ExpectedRow().Put(10, c.result).Text());
    EXPECT_EQ(s.Text(70, 20, 6), "      ");
    const int lastRow = 10 + (c.steps - 1) % 13;
    for (int row = 10; row <= 22; ++row) {
      if (c.steps % 13 == 0) {
        // Under the empty head; blanking covers 67 columns, so the end of a
        // long number from an earlier page may stay beyond them.
        EXPECT_EQ(s.Row(row).substr(0, 67), std::string(67, ' ')) << "row " << row;
      } else {
        EXPECT_EQ(s.Text(3, row, 1), row <= lastRow ? "│" : " ") << "row " << row;
      }
    }
    EXPECT_EQ(s.Text(3, 9, 1), "├");
    EXPECT_EQ(s.program().newton.pageCount, c.steps / 13);
  }
}

// f(x) = x² + 1 has no real root; every step is at least 1.
TEST(NewtonTest, PagesOfThirteenRowsThenTheFailureScreen) {
  const std::string entries = NewtonScript("0,0,0,1,0,1,0.5");
  Session s;
  s.RunProcedure(NewtonModule, entries + Enters(12));
  ASSERT_FALSE(s.Ended());
  EXPECT_EQ(s.Row(10), TableRow("0.5000000000", "1.0000000000", "1.2500000000"));
  EXPECT_EQ(s.Row(11), TableRow("-0.7500000000", "-1.5000000000", "1.5625000000"));
  for (int row = 10; row <= 22; ++row) EXPECT_EQ(s.Text(3, row, 1), "│") << "row " << row;
  EXPECT_EQ(s.program().newton.tableRow, 23);
  EXPECT_EQ(s.program().newton.pageCount, 0);

  // The 13th Enter blanks the page; the 14th row stands on row 10 again.
  s.RunProcedure(NewtonModule, entries + Enters(13));
  EXPECT_EQ(s.Text(3, 10, 1), "│");
  for (int row = 11; row <= 22; ++row) EXPECT_EQ(s.Row(row).substr(0, 67), std::string(67, ' ')) << "row " << row;
  EXPECT_EQ(s.Text(70, 20, 6), "RETURN");
  EXPECT_EQ(s.Text(3, 8, 12), "│ Startwert ");
  EXPECT_EQ(s.program().newton.pageCount, 1);

  s.RunProcedure(NewtonModule, entries + Enters(51));
  EXPECT_EQ(s.Text(3, 22, 1), "│");
  EXPECT_EQ(s.program().newton.pageCount, 3);

  s.RunProcedure(NewtonModule, entries + Enters(52));
  ASSERT_FALSE(s.Ended());
  EXPECT_EQ(s.Row(1), ExpectedRow(" Nullstelle nicht gefunden oder es gibt keine.").Text());
  EXPECT_EQ(s.Row(2), ExpectedRow(" Wähle evtl. genaueren Startwert").Text());
  for (int row = 3; row <= 24; ++row) EXPECT_EQ(s.Row(row), ExpectedRow().Text()) << "row " << row;
  EXPECT_EQ(s.Row(25), ExpectedRow().Put(35, " Drücke SPACE").Text());
  EXPECT_EQ(s.program().newton.pageCount, 4);
}

struct DeadEndCase {
  const char* name;
  const char* entries;
  std::string row;  // the only table row
};

// A step with f'(xn) = 0, or with values beyond the Real80 range, has no
// next value: the row is shown, the step waits for Enter, and the failure
// screen follows.
const DeadEndCase kDeadEnds[] = {
    {"f' = 0 beside a value: x² + 1 from 0", "0,0,0,1,0,1,0", TableRow("0.0000000000", "0.0000000000", "1.0000000000")},
    {"f' = 0 at a double root: x² from 0", "0,0,0,1,0,0,0", TableRow("0.0000000000", "0.0000000000", "0.0000000000")},
    {"f' overflows, which would make the step 0: 3e4931·x⁵ from 0.5", "3e4931,0,0,0,0,0,0.5",
     TableRow("0.5000000000", "INF", " 9.37500000000000000E+4929")},
    {"f overflows: x⁵ from 1e1000", "1,0,0,0,0,0,1e1000", TableRow(" 1.00000000000000000E+1000", " 5.00000000000000000E+4000", "INF")},
};

TEST(NewtonTest, StepWithoutANextValueEndsOnTheFailureScreen) {
  for (const DeadEndCase& c : kDeadEnds) {
    SCOPED_TRACE(c.name);
    Session s;
    s.RunProcedure(NewtonModule, NewtonScript(c.entries));
    ASSERT_FALSE(s.Ended());
    EXPECT_EQ(s.Row(10), c.row);
    EXPECT_EQ(s.Text(70, 20, 6), "RETURN");

    s.RunProcedure(NewtonModule, NewtonScript(c.entries) + "{Enter}");
    ASSERT_FALSE(s.Ended());
    EXPECT_EQ(s.Row(1), ExpectedRow(" Nullstelle nicht gefunden oder es gibt keine.").Text());
    EXPECT_EQ(s.Row(25), ExpectedRow().Put(35, " Drücke SPACE").Text());

    s.RunProcedure(NewtonModule, NewtonScript(c.entries) + "{Enter}{Space}");
    EXPECT_TRUE(s.Ended());  // the topic returned
  }
}

// A formula line longer than 68 characters loses its end to the label.
TEST(NewtonTest, LabelsOverwriteLongFormulaLines) {
  Session s;
  s.RunProcedure(NewtonModule, NewtonScript("-12345.5,2,3,4,5,6,0"));
  ASSERT_FALSE(s.Ended());
  EXPECT_EQ(s.Row(1), ExpectedRow("  f (x) = -12345.50x^5 + 2.00x^4 +3.00x^3 + 4.00x^2 + 5.00x + 6.00").Put(69, "- Normalform").Text());
  EXPECT_EQ(s.Row(2), ExpectedRow("  f'(x) = -61727.50x^4 + 8.00x^3 + 9.00x^2 + 8.00x + 5.00").Put(69, "- Ableitung").Text());
}

}  // namespace
}  // namespace quadrix::testing

// SPDX-License-Identifier: GPL-3.0-or-later
// Topic 3: n! beside Stirling's approximation.

#include <gtest/gtest.h>

#include "support/session.h"
#include "topics/factorial.h"

namespace quadrix::testing {
namespace {

// Drives topic 3 with typed values of n and reads the factorial, Stirling's approximation and
// their difference from fixed places in a boxed form. The table test checks the numbers, and the
// others check the form, the upper limit, rejected input and the way back to the menu. Valid input
// leaves the topic waiting for SPACE, while rejected input brings back an empty form.
struct FactorialCase {
  const char* input;
  // The entry rounded to a whole number, which is also the n of the factorial shown.
  const char* wholeNumber;
  const char* factorial;
  // Computed from the unrounded entry: 0.4 gives √(2π·0.4)·(0.4/e) ≈ 1.585·0.147 = 0.23. An empty
  // string skips the check.
  const char* stirling;
  // Factorial minus approximation, with its sign: 2.00 − 3.08 = -1.08. Empty skips the check.
  const char* deviation;
};

// Values as FormatReal shows them at 2 decimals.
const FactorialCase kCases[] = {
    {"0", "0", "1.00", "0.00", "1.00"},
    {"1", "1", "1.00", "0.92", "0.08"},
    {"5", "5", "120.00", "118.02", "1.98"},
    {"10", "10", "3628800.00", "3598695.62", "30104.38"},
    {"2.5", "2", "2.00", "3.08", "-1.08"},   // Stirling from 2.5 itself, three factors
    {"3.5", "4", "24.00", "", ""},          // a half rounds to the even neighbour
    {"0.4", "0", "1.00", "0.23", "0.77"},
    {"33", "33", " 8.68331761881188650E+0036", "", ""},
};

// Drops blanks at the end only. A leading blank is part of the scientific form, where it takes the
// place of the sign.
std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

TEST(FactorialTest, ShowsFactorialStirlingAndDeviation) {
  for (const FactorialCase& c : kCases) {
    Session s;
    s.RunProcedure(FactorialModule, std::string(c.input) + "{Enter}");
    ASSERT_FALSE(s.Ended()) << c.input;  // waiting for SPACE
    EXPECT_EQ(Trimmed(s.Text(9, 9, 60)), std::string("Die Fakultät von ") + c.wholeNumber + " beträgt") << c.input;
    EXPECT_EQ(Trimmed(s.Text(9, 10, 60)), c.factorial) << c.input;
    if (*c.stirling) {
      EXPECT_EQ(Trimmed(s.Text(9, 13, 60)), c.stirling) << c.input;
    }
    if (*c.deviation) {
      EXPECT_EQ(Trimmed(s.Text(9, 16, 60)), c.deviation) << c.input;
    }
    EXPECT_EQ(s.Text(9, 12, 48), "Annäherung durch die Stirlingsche Formel beträgt");
    EXPECT_EQ(s.Text(9, 15, 41), "Die Abweichung der Fakultätswerte beträgt");
    // Index 8 is column 9, where the value begins.
    EXPECT_EQ(s.ForegroundRow(10)[8], 'e');
    EXPECT_EQ(s.ForegroundRow(16)[8], 'e');
  }
}

TEST(FactorialTest, DrawsTheBoxedForm) {
  Session s;
  // With no keys the topic stops at its input field, so the form is seen before any result.
  s.RunProcedure(FactorialModule, "");
  EXPECT_EQ(s.Row(1), std::string(80, ' '));
  EXPECT_EQ(Trimmed(s.Row(2)), "             Funktion zur Berechnung der n-ten Fakultät (n!)");
  EXPECT_EQ(Trimmed(s.Row(3)), std::string(13, ' ') + std::string(47, '-'));
  EXPECT_EQ(Trimmed(s.Row(4)), "           n muß eine ganze positive Zahl von 0 bis 1754 sein.");
  EXPECT_EQ(Trimmed(s.Row(7)), "      ║ Eingabe von n  (0-1754) :                                      ║");
  // Left and right border characters of the ruled rows, at columns 7 and 72.
  for (int row : {6, 8, 11, 14, 17}) EXPECT_EQ(s.Text(7, row, 1) + s.Text(72, row, 1), row == 6 ? "╔╗" : row == 17 ? "╚╝" : "╟╢") << row;
  for (int row : {9, 10, 12, 13, 15, 16}) EXPECT_EQ(s.Text(7, row, 66), "║" + std::string(64, ' ') + "║") << row;
  EXPECT_EQ(s.text().Cursor(), (TextPosition{35, 7}));
}

// 1754! is about 1.98e4930; multiplying by 1755 would exceed Real80's largest value, about
// 1.19e4932.
TEST(FactorialTest, TakesTheLargestValueInScientificForm) {
  Session s;
  s.RunProcedure(FactorialModule, "1754{Enter}");
  EXPECT_EQ(Trimmed(s.Text(9, 10, 60)), " 1.97926189010501006E+4930");
  EXPECT_EQ(s.Text(9, 13, 1), " ");
  // A sign place and 19 characters of mantissa from column 9 put the E at column 29.
  EXPECT_EQ(s.Text(29, 13, 6), "E+4930");
  EXPECT_EQ(s.Text(29, 16, 6), "E+4925");  // the deviation, about n!/(12n)
  EXPECT_TRUE(s.Tones().empty());
}

TEST(FactorialTest, RejectsValuesOutsideTheRangeAndDrawsTheFormAgain) {
  // 1754.5 and -0.1 would round to 1754 and 0, both allowed, so the range is tested before
  // rounding.
  for (const char* input : {"1754.5", "1755", "-0.1", "1e9"}) {
    Session s;
    s.RunProcedure(FactorialModule, std::string(input) + "{Enter}");
    ASSERT_FALSE(s.Ended());
    EXPECT_EQ(s.Tones(), std::vector<int>{440}) << input;
    EXPECT_EQ(s.Text(35, 7, 10), std::string(10, ' ')) << input;  // a fresh form
    EXPECT_EQ(s.text().Cursor(), (TextPosition{35, 7})) << input;
  }
}

TEST(FactorialTest, ReturnsToTheMenuAfterSpace) {
  Session s;
  // 3 picks the topic, 5 is n, and the final blank is the SPACE that leaves it.
  s.Run(std::string(kToMenu) + "35{Enter} ");
  EXPECT_EQ(s.Text(1, 16, 42), "Bitte die gewünschte Nummer eingeben ---->");
  EXPECT_EQ(s.text().Cursor(), (TextPosition{43, 16}));
}

}  // namespace
}  // namespace quadrix::testing

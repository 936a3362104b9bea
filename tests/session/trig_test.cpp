// SPDX-License-Identifier: GPL-3.0-or-later
// Topic 5: the degree and radian table, the curve question and the amplitude.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "numbers/sine_cosine.h"
#include "platform/cp437.h"
#include "shell/console_helpers.h"
#include "shell/parse_real.h"
#include "support/session.h"
#include "topics/trig.h"

namespace quadrix::testing {
namespace {

constexpr int kDegreeColumn = 18;
constexpr int kRadianColumn = 56;
constexpr int kCellWidth = 21;

// A table cell: the value from its first column, blanks to the cell's end.
// A value longer than the cell runs on over the border.
std::string Cell(const std::string& value) {
  return value.size() >= kCellWidth ? value : value + std::string(kCellWidth - value.size(), ' ');
}

struct ColumnValues {
  const char* sine;
  const char* cosine;
  const char* tangent;
  const char* cotangent;
};

struct TableCase {
  const char* input;
  ColumnValues degrees;
  ColumnValues radians;
};

// Expected texts: the Real80 results of sinl/cosl, checked against a 300-bit
// evaluation of the same Real80 arguments (the tangents near 10000 and at the
// pole agree in all 18 shown digits).
const TableCase kTableCases[] = {
    {"0",
     {"0.000000000000000000", "1.000000000000000000", "0.00000000000000", "nicht definiert"},
     {"0.000000000000000000", "1.000000000000000000", "0.00000000000000", "nicht definiert"}},
    // 90° becomes a Real80 just above π/2: a cosine of -2.5e-20, not 0, so a
    // huge negative tangent with 1 decimal and a tiny cotangent with 14. The
    // tangent's 23 characters run on over the column separator.
    {"90",
     {"1.000000000000000000", "-0.000000000000000000", "-39867976298117107100.0", "-0.00000000000000"},
     {"0.893996663600557891", "-0.448073616129170152", "-1.99520041220824", "-0.50120278338015"}},
    // The Real80 just below atanl(10000) and atanl(10000) itself, as radians:
    // tangents 9999.999999999994 and 10000.000000000005.
    {"1.570696326795229952506816",
     {"0.027410388918621672", "0.999624264701157553", "0.02742069184046", "36.46880997088105"},
     {"0.999999995000000037", "0.000099999999500000", "9999.99999999999442", "0.00010000000000"}},
    {"1.570696326795229952615236",
     {"0.027410388918621672", "0.999624264701157553", "0.02742069184046", "36.46880997088105"},
     {"0.999999995000000037", "0.000099999999500000", "10000.0", "0.00010000000000"}},
};

void ExpectColumn(const Session& s, int column, const ColumnValues& v, const std::string& where) {
  int row = 14;
  for (const std::string value : {v.sine, v.cosine, v.tangent, v.cotangent}) {
    const std::string cell = Cell(value);
    EXPECT_EQ(s.Text(column, row, static_cast<int>(cell.size())), cell) << where << " row " << row;
    EXPECT_EQ(s.ForegroundRow(row).substr(column - 1, value.size()), std::string(value.size(), 'b'))
        << where << " row " << row;
    ++row;
  }
}

TEST(TrigTableTest, DegreeAndRadianColumns) {
  for (const TableCase& c : kTableCases) {
    Session s;
    s.RunProcedure(TrigModule, std::string(c.input) + "{Enter}");  // stops at the curve question
    ASSERT_FALSE(s.Ended()) << c.input;
    ExpectColumn(s, kDegreeColumn, c.degrees, std::string(c.input) + " degrees");
    ExpectColumn(s, kRadianColumn, c.radians, std::string(c.input) + " radians");
    EXPECT_TRUE(s.Tones().empty()) << c.input;
  }
}

TEST(TrigTableTest, ThresholdInputsLieOnEitherSideOfTenThousand) {
  // The fixture above depends on these two entries parsing to neighbouring
  // Real80 values around atan(10000).
  const Real80 below = ParseRealLine("1.570696326795229952506816").value;
  const Real80 limit = ParseRealLine("1.570696326795229952615236").value;
  EXPECT_EQ(NextAfter(limit, 0), below);
  EXPECT_LT(Sin(below) / Cos(below), 10000);
  EXPECT_GE(Sin(limit) / Cos(limit), 10000);
}

TEST(TrigTableTest, ColumnWithAZeroCosineShowsNoLeftoverCotangent) {
  // No Real80 angle has a cosine of exactly 0, so the rule is fed directly;
  // the registers hold values from an "earlier visit".
  Session s;
  s.RunProcedure(
      [](Program& p) {
        p.trig.sineValue = -1;
        p.trig.cosineValue = 0;
        p.trig.tanDegrees = 5;
        p.trig.cotDegrees = 7;
        p.pc.text.TextColor(11);
        ShowTrigColumn(p, kDegreeColumn, p.trig.tanDegrees, p.trig.cotDegrees);
      },
      "");
  ASSERT_TRUE(s.Ended());
  EXPECT_EQ(s.Text(kDegreeColumn, 16, kCellWidth), Cell("nicht definiert"));
  EXPECT_EQ(s.Text(kDegreeColumn, 17, kCellWidth), Cell("0.00000000000000"));
  EXPECT_EQ(s.program().trig.tanDegrees, 5);
  EXPECT_EQ(s.program().trig.cotDegrees, 0);
  EXPECT_FALSE(SignBit(s.program().trig.cotDegrees));
}

TEST(TrigTableTest, RegistersHoldTheRadianColumnLast) {
  Session s;
  s.RunProcedure(TrigModule, "90{Enter}");
  const TrigRegisters& t = s.program().trig;
  EXPECT_EQ(t.angleInput, 90);
  EXPECT_EQ(t.angleRadians, (6.283185307179586476925286766559L * 90) / 360);
  EXPECT_EQ(t.sineValue, Sin(90.0L));
  EXPECT_EQ(t.cosineValue, Cos(90.0L));
  EXPECT_EQ(t.tanDegrees, Sin(t.angleRadians) / Cos(t.angleRadians));
  EXPECT_EQ(t.cotDegrees, 1 / t.tanDegrees);
  EXPECT_EQ(t.tanRadians, Sin(90.0L) / Cos(90.0L));
  EXPECT_EQ(t.cotRadians, 1 / t.tanRadians);
}

TEST(TrigFormTest, FormAndCurveQuestionStandInTheirColumns) {
  Session s;
  s.Run(std::string(kToMenu) + "5" + "0{Enter}");  // menu key 5, stops at the curve question
  ASSERT_FALSE(s.Ended());
  EXPECT_EQ(s.Row(3), std::string(20, ' ') + "Die Winkelfunktionen - Trigonometrie -" + std::string(22, ' '));
  EXPECT_EQ(s.Text(1, 6, 77),
            " ║ Die Fläche im Einheitskreis (π): 3.1415926535897932384626433832795028... ║");
  EXPECT_EQ(s.Text(2, 5, 1) + s.Text(77, 5, 1), "╔╗");
  EXPECT_EQ(s.Text(2, 11, 1) + s.Text(77, 11, 1), "╟║");
  EXPECT_EQ(s.Text(2, 18, 1) + s.Text(77, 18, 1), "╚╝");
  for (int row : {6, 9, 12, 13, 14, 15, 16, 17}) EXPECT_EQ(s.Text(77, row, 1), "║") << row;
  for (int row = 12; row <= 17; ++row) EXPECT_EQ(s.Text(39, row, 1), "│") << row;
  EXPECT_EQ(s.Text(54, 9, 1), "0");  // the entry's echo
  EXPECT_EQ(s.Text(1, 20, 73), "     │ Soll eine Sinuskurve oder eine Cosinuskurve gezeichnet werden:   │");
  EXPECT_EQ(s.Text(1, 22, 73), "     │                     │ Geben Sie den Wert a ein (2-10) :          │");
  EXPECT_EQ(s.Text(28, 21, 1) + s.Text(73, 21, 1) + s.Text(28, 23, 1) + s.Text(73, 23, 1), "┬┤┴┘");
  EXPECT_EQ(s.ForegroundRow(20).substr(5, 68),
            std::string(12, 'f') + "e" + std::string(20, 'f') + "e" + std::string(34, 'f'));
  EXPECT_EQ(s.text().Cursor(), (TextPosition{70, 20}));
}

struct CurveCase {
  const char* key;
  int curveKind;
  const char* text;        // at column 7, row 22
  const char* foreground;  // of those 18 cells
};

const CurveCase kCurveCases[] = {
    // The sine text begins with a blank, so its letters stand one column
    // further right than those of the cosine text.
    {"s", 1, " f(x) = a * sin(x)", "bbbbbbbbbbbbbbbbbb"},
    {"S", 1, " f(x) = a * sin(x)", "bbbbbbbbbbbbbbbbbb"},
    {"c", 2, "f(x) = a * cos(x) ", "bbbbbbbbbbbbbbbbbf"},
    {"C", 2, "f(x) = a * cos(x) ", "bbbbbbbbbbbbbbbbbf"},
};

TEST(TrigCurveTest, EachLetterInEitherCaseChoosesItsCurve) {
  for (const CurveCase& c : kCurveCases) {
    Session s;
    s.RunProcedure(TrigModule, std::string("0{Enter}") + c.key);  // stops at the amplitude
    ASSERT_FALSE(s.Ended()) << c.key;
    EXPECT_EQ(s.program().plot.curveKind, c.curveKind) << c.key;
    EXPECT_EQ(s.program().plot.precisionKey, '5') << c.key;
    EXPECT_EQ(s.Text(70, 20, 1), c.key);
    EXPECT_EQ(s.ForegroundRow(20)[69], 'e') << c.key;
    EXPECT_EQ(s.Text(7, 22, 18), c.text) << c.key;
    EXPECT_EQ(s.ForegroundRow(22).substr(6, 18), c.foreground) << c.key;
    EXPECT_EQ(s.text().Cursor(), (TextPosition{63, 22})) << c.key;
    EXPECT_TRUE(s.Tones().empty()) << c.key;
  }
}

TEST(TrigCurveTest, OtherKeysAreRejectedCodeByCode) {
  // "x", then a cursor key: 0 and its scan code 72 ("H") are two more rejects.
  Session s;
  s.RunProcedure(TrigModule, "0{Enter}x{Up}");
  ASSERT_FALSE(s.Ended());
  EXPECT_EQ(s.Tones(), (std::vector<int>{440, 440, 440}));
  EXPECT_EQ(s.Text(70, 20, 9), "   │     ");
  EXPECT_EQ(s.program().plot.curveKind, 0);
  EXPECT_EQ(s.program().trig.curveKeyText, 'H');
  EXPECT_EQ(s.text().Cursor(), (TextPosition{70, 20}));
}

struct AmplitudeCase {
  const char* entry;
  Real80 value;
  bool accepted;
};

const AmplitudeCase kAmplitudeCases[] = {
    {"2", 2, true},
    {"10", 10, true},
    {"1.99", 1.99L, false},
    {"10.01", 10.01L, false},
    {"-5", -5, false},
};

TEST(TrigAmplitudeTest, BoundsTwoAndTenAreIncluded) {
  for (const AmplitudeCase& c : kAmplitudeCases) {
    Session s;
    // An accepted amplitude is plotted; the SPACE ends the plotter's wait.
    s.RunProcedure(TrigModule, std::string("0{Enter}s") + c.entry + "{Enter} ");
    EXPECT_EQ(s.program().plot.amplitude, c.value) << c.entry;
    if (c.accepted) {
      EXPECT_TRUE(s.Ended()) << c.entry;
      EXPECT_TRUE(s.Tones().empty()) << c.entry;
      EXPECT_EQ(s.program().plot.curveKind, 0) << c.entry;  // put back for the other topics
      EXPECT_EQ(s.program().plot.precisionKey, '5') << c.entry;
    } else {
      EXPECT_FALSE(s.Ended()) << c.entry;
      EXPECT_EQ(s.Tones(), std::vector<int>{440}) << c.entry;
      EXPECT_EQ(s.Text(63, 22, 15), "          │    ") << c.entry;
      EXPECT_EQ(s.program().plot.curveKind, 1) << c.entry;
    }
  }
}

TEST(TrigAmplitudeTest, RejectedAmplitudeIsReadAgainInPlace) {
  Session s;
  s.RunProcedure(TrigModule, "0{Enter}c10.01{Enter}1.99{Enter}7.5{Enter} ");
  ASSERT_TRUE(s.Ended());
  EXPECT_EQ(s.Tones(), (std::vector<int>{440, 440}));
  EXPECT_EQ(s.program().plot.amplitude, 7.5L);
  EXPECT_EQ(s.program().plot.curveKind, 0);
}

TEST(TrigPlotTest, AcceptedAmplitudeHandsTheCurveToThePlotter) {
  Session s;
  s.RunProcedure(TrigModule, "0{Enter}s2{Enter}");  // stops at the plotter's SPACE wait
  ASSERT_FALSE(s.Ended());
  EXPECT_TRUE(s.pc().graphics.IsOpen());
  EXPECT_EQ(s.program().plot.curveKind, 1);
  EXPECT_GT(s.CountPixels(15), 0);  // the frame and the curve were drawn
}

}  // namespace
}  // namespace quadrix::testing

// SPDX-License-Identifier: GPL-3.0-or-later
// Topic 8: the four operations, the division by zero, the drawing condition
// and the vectors on the complex-plane frame.

#include <gtest/gtest.h>

#include <string>

#include "support/session.h"
#include "topics/complex.h"

namespace quadrix::testing {
namespace {

std::string Entries(const char* a, const char* b, const char* c, const char* d, const char* key) {
  return std::string(a) + "{Enter}" + b + "{Enter}" + c + "{Enter}" + d + "{Enter}" + key;
}

struct OperationCase {
  const char *a, *b, *c, *d, *key;
  const char* resultRow;    // column 4, row 19
  const char* absoluteRow;  // column 4, row 20
  bool drawn;               // all six parts strictly inside the ranges
};

const OperationCase kOperationCases[] = {
    {"3", "4", "0", "0", "A", " z1 + z2 = z = 3.00 + 4.00i", " Der Absolutbetrag |z| = 5.00", true},
    {"1", "0", "0", "2", "s", " z1 - z2 = z = 1.00 + -2.00i", " Der Absolutbetrag |z| = 2.24", true},
    {"1", "2", "3", "4", "M", " z1 * z2 = z = -5.00 + 10.00i", " Der Absolutbetrag |z| = 11.18", true},
    // Only d is non-zero: the quotient is computed.
    {"1", "0", "0", "1", "d", " z1 / z2 = z = 0.00 + -1.00i", " Der Absolutbetrag |z| = 1.00", true},
    // The ends of the ranges are outside.
    {"25", "0", "1", "1", "A", " z1 + z2 = z = 26.00 + 1.00i", " Der Absolutbetrag |z| = 26.02", false},
    {"24.99", "0", "0", "0", "A", " z1 + z2 = z = 24.99 + 0.00i", " Der Absolutbetrag |z| = 24.99", true},
    {"0", "-30", "0", "0", "a", " z1 + z2 = z = 0.00 + -30.00i", " Der Absolutbetrag |z| = 30.00", false},
    {"0", "0", "-25", "0", "S", " z1 - z2 = z = 25.00 + 0.00i", " Der Absolutbetrag |z| = 25.00", false},
    {"0", "15", "0", "15", "A", " z1 + z2 = z = 0.00 + 30.00i", " Der Absolutbetrag |z| = 30.00", false},
    // z1 and z2 inside, the product outside.
    {"20", "0", "20", "0", "m", " z1 * z2 = z = 400.00 + 0.00i", " Der Absolutbetrag |z| = 400.00", false},
    // A tiny divisor that is still a (subnormal) Real80: a huge quotient,
    // off in its last digits, whose square overflows. Not drawn.
    {"1", "0", "1e-2470", "0", "D", " z1 / z2 = z =  1.00000000000394675E+2470 + 0.00i",
     " Der Absolutbetrag |z| = INF", false},
    // Beyond Real80: written as the format writes infinity, never drawn.
    {"1e4000", "0", "1e4000", "0", "M", " z1 * z2 = z = INF + 0.00i", " Der Absolutbetrag |z| = INF", false},
};

TEST(ComplexOperationTest, ResultRowsAndDrawingCondition) {
  for (const OperationCase& c : kOperationCases) {
    const std::string where = std::string(c.a) + " " + c.b + " " + c.c + " " + c.d + " " + c.key;
    Session s;
    s.RunProcedure(ComplexModule, Entries(c.a, c.b, c.c, c.d, c.key));  // stops at the SPACE wait
    ASSERT_FALSE(s.Ended()) << where;
    const std::string resultRow = c.resultRow, absoluteRow = c.absoluteRow;
    EXPECT_EQ(s.Text(4, 19, static_cast<int>(resultRow.size()) + 1), resultRow + " ") << where;
    EXPECT_EQ(s.Text(4, 20, static_cast<int>(absoluteRow.size()) + 1), absoluteRow + " ") << where;
    EXPECT_EQ(s.ForegroundRow(19).substr(3, resultRow.size()), std::string(resultRow.size(), 'f')) << where;
    EXPECT_EQ(s.Text(62, 14, 1), c.key) << where;  // the key as typed, in yellow
    EXPECT_EQ(s.ForegroundRow(14)[61], 'e') << where;
    EXPECT_TRUE(s.Tones().empty()) << where;

    // The SPACE of the wait: either the picture with its own SPACE wait, or
    // back to the menu without opening the graphics screen.
    s.RunProcedure(ComplexModule, Entries(c.a, c.b, c.c, c.d, c.key) + " ");
    EXPECT_EQ(s.Ended(), !c.drawn) << where;
    EXPECT_EQ(s.pc().graphics.IsOpen(), c.drawn) << where;
  }
}

TEST(ComplexOperationTest, InputsAreShownAgainAndKeptInTheRegisters) {
  Session s;
  s.RunProcedure(ComplexModule, Entries("1.5", "-2", "0.25", "3", "M"));
  EXPECT_EQ(s.Text(4, 16, 33), " Complexe Zahl z1 = 1.50 + -2.00i");
  EXPECT_EQ(s.Text(4, 17, 33), " Complexe Zahl z2 = 0.25 + 3.00i ");
  const Program& p = s.program();
  EXPECT_EQ(p.coef.coefA, 1.5L);
  EXPECT_EQ(p.coef.coefB, -2);
  EXPECT_EQ(p.coef.coefC, 0.25L);
  EXPECT_EQ(p.coef.coefD, 3);
  EXPECT_EQ(p.complex.zReal, 1.5L * 0.25L - (-2.0L * 3));
  EXPECT_EQ(p.complex.zImag, 1.5L * 3 + (-2.0L * 0.25L));
  EXPECT_EQ(p.complex.operationKey, 'M');
}

TEST(ComplexOperationTest, OtherKeysAreRejectedCodeByCode) {
  Session s;
  s.RunProcedure(ComplexModule, Entries("1", "1", "1", "1", "x{Up}"));  // 'x', 0 and 72
  ASSERT_FALSE(s.Ended());
  EXPECT_EQ(s.Tones(), (std::vector<int>{440, 440, 440}));
  EXPECT_EQ(s.Text(62, 14, 1), " ");
  EXPECT_EQ(s.Text(4, 19, 20), std::string(20, ' '));
  EXPECT_EQ(s.text().Cursor(), (TextPosition{62, 14}));
}

struct DivisionByZeroCase {
  const char* c;
  const char* d;
};

// Both parts 0, and parts so small that c·c + d·d is 0 in Real80.
const DivisionByZeroCase kDivisionByZeroCases[] = {{"0", "0"}, {"1e-3000", "0"}, {"-1e-2480", "1e-2500"}};

TEST(ComplexDivisionTest, ZeroDivisorShowsTheErrorAndKeepsTheOldResult) {
  for (const DivisionByZeroCase& c : kDivisionByZeroCases) {
    Session s;
    s.RunProcedure(
        [](Program& p) {
          p.complex.zReal = 7;  // from an earlier visit
          p.complex.zImag = 8;
          ComplexModule(p);
        },
        Entries("3", "4", c.c, c.d, "D"));
    ASSERT_FALSE(s.Ended()) << c.c;
    EXPECT_EQ(s.Text(31, 19, 17), "Complex - Error !") << c.c;
    EXPECT_EQ(s.ForegroundRow(19).substr(30, 17), std::string(17, 'e')) << c.c;
    EXPECT_EQ(s.BlinkRow(19).substr(30, 17), std::string(17, '1')) << c.c;
    EXPECT_EQ(s.Text(20, 20, 39), "Division durch Null ist nicht definiert") << c.c;
    EXPECT_EQ(s.ForegroundRow(20).substr(19, 39), std::string(39, 'f')) << c.c;
    EXPECT_EQ(s.Text(4, 19, 27), std::string(27, ' ')) << c.c;  // no result rows
    EXPECT_EQ(s.Text(4, 20, 16), std::string(16, ' ')) << c.c;
    EXPECT_EQ(s.program().complex.zReal, 7) << c.c;
    EXPECT_EQ(s.program().complex.zImag, 8) << c.c;
  }
}

TEST(ComplexDivisionTest, AfterADivisionByZeroOnlyZ1AndZ2AreTestedAndDrawn) {
  // An old result outside the ranges does not prevent the drawing, and no
  // yellow vector is drawn for it.
  Session s;
  s.RunProcedure(
      [](Program& p) {
        p.complex.zReal = 400;
        p.complex.zImag = 1e30L;
        ComplexModule(p);
      },
      Entries("3", "4", "0", "0", "D") + " ");
  ASSERT_FALSE(s.Ended());
  ASSERT_TRUE(s.pc().graphics.IsOpen());
  EXPECT_EQ(s.CountPixels(14), 0);
  EXPECT_GT(s.CountPixels(10), 0);
  EXPECT_EQ(s.program().complex.tipZ1, (PixelPoint{330, 167}));
  EXPECT_EQ(s.program().complex.tipZ, (PixelPoint{}));
}

struct TipCase {
  Real80 realPart, imagPart;
  PixelPoint tip;
};

// 10·r and 8.333·m rounded to the nearest integer, halves to the even one.
const TipCase kTipCases[] = {
    {0, 0, {300, 200}},
    {0.25L, 1, {302, 192}},      // 2.5 → 2, 8.333 → 8
    {0.75L, -1, {308, 208}},     // 7.5 → 8
    {-0.25L, 0.06L, {298, 200}},  // -2.5 → -2, 0.49998 → 0
    {-24.99L, 0.061L, {50, 199}},  // 0.508 → 1
    {24.99L, 29.99L, {550, -50}},  // above the top edge of the screen
    {3, -29.99L, {330, 450}},
};

TEST(ComplexTipsTest, TipsRoundHalfToEven) {
  for (const TipCase& c : kTipCases) {
    Session s;
    s.RunProcedure([](Program&) {}, "");
    Program& p = s.program();
    p.coef.coefA = c.realPart;
    p.coef.coefB = c.imagPart;
    p.coef.coefC = -c.realPart;
    p.coef.coefD = c.imagPart;
    p.complex.zReal = c.realPart;
    p.complex.zImag = -c.imagPart;
    ComputeVectorTips(p, true);
    const PixelPoint mirrored{static_cast<std::int16_t>(600 - c.tip.x), c.tip.y};
    const PixelPoint flipped{c.tip.x, static_cast<std::int16_t>(400 - c.tip.y)};
    EXPECT_EQ(p.complex.tipZ1, c.tip) << static_cast<double>(c.realPart);
    EXPECT_EQ(p.complex.tipZ2, mirrored) << static_cast<double>(c.realPart);
    EXPECT_EQ(p.complex.tipZ, flipped) << static_cast<double>(c.realPart);
  }
}

TEST(ComplexDrawingTest, VectorsEndAtTheirTipsInTheirColours) {
  // z1 = 1 + 2i, z2 = 3 + 4i, z = z1·z2 = -5 + 10i.
  Session s;
  s.RunProcedure(ComplexModule, Entries("1", "2", "3", "4", "M") + " ");
  ASSERT_FALSE(s.Ended());
  ASSERT_TRUE(s.pc().graphics.IsOpen());
  const ComplexRegisters& r = s.program().complex;
  EXPECT_EQ(r.tipZ1, (PixelPoint{310, 183}));
  EXPECT_EQ(r.tipZ2, (PixelPoint{330, 167}));
  EXPECT_EQ(r.tipZ, (PixelPoint{250, 117}));
  const GraphicsScreen& g = s.pc().graphics;
  EXPECT_EQ(g.Pixel(310, 183), 10);
  EXPECT_EQ(g.Pixel(330, 167), 12);
  EXPECT_EQ(g.Pixel(250, 117), 14);
  for (int y = 130; y < 200; ++y) {  // the line from the origin to z, one pixel a row
    int yellow = 0;
    for (int x = 250; x <= 300; ++x) yellow += g.Pixel(x, y) == 14;
    EXPECT_EQ(yellow, 1) << "row " << y;
  }
  EXPECT_EQ(g.Pixel(300, 200), 14);  // the last vector drawn starts at the origin
  // Each vector's label stands at its tip: pixels of the label's colour
  // right of and below the tip, away from the line.
  const auto labelPixels = [&](PixelPoint tip, int colour) {
    int count = 0;
    for (int y = tip.y + 1; y < tip.y + 8; ++y)
      for (int x = tip.x + 2; x < tip.x + 16; ++x) count += g.Pixel(x, y) == colour;
    return count;
  };
  EXPECT_GT(labelPixels(r.tipZ1, 10), 10);
  EXPECT_GT(labelPixels(r.tipZ2, 12), 10);
  EXPECT_GT(labelPixels(r.tipZ, 14), 10);

  // The picture waits for SPACE only; then text mode and back to the menu.
  s.RunProcedure(ComplexModule, Entries("1", "2", "3", "4", "M") + "  x{Up} ");
  EXPECT_TRUE(s.Ended());
  EXPECT_FALSE(s.pc().graphics.IsOpen());
  EXPECT_TRUE(s.Tones().empty());
}

TEST(ComplexDrawingTest, ZeroVectorsLabelAtTheOrigin) {
  Session s;
  s.RunProcedure(ComplexModule, Entries("3", "4", "0", "0", "A") + " ");
  ASSERT_TRUE(s.pc().graphics.IsOpen());
  EXPECT_EQ(s.program().complex.tipZ2, (PixelPoint{300, 200}));
  EXPECT_EQ(s.program().complex.tipZ, (PixelPoint{330, 167}));
  EXPECT_EQ(s.pc().graphics.Pixel(330, 167), 14);  // z covers z1's tip
}

TEST(ComplexFormTest, FormFromTheMenu) {
  Session s;
  s.Run(std::string(kToMenu) + "8");  // stops at the entry of a
  ASSERT_FALSE(s.Ended());
  EXPECT_EQ(s.Text(2, 1, 1) + s.Text(74, 1, 1), "╔╗");
  for (int row = 2; row <= 22; ++row) EXPECT_EQ(s.Text(74, row, 1), row == 21 ? "╣" : (row == 4 || row == 8 || row == 11 || row == 15 || row == 18) ? "╢" : "║") << row;
  EXPECT_EQ(s.Text(1, 14, 74), " ║ Addieren, Subtrahieren , Multiplizieren oder Dividieren :             ║");
  EXPECT_EQ(s.ForegroundRow(14).substr(0, 74),
            "fff" "e" "fffffffff" "e" "ffffffffffffff" "e" "fffffffffffffffffff" "e" + std::string(25, 'f'));
  EXPECT_EQ(s.Text(1, 22, 74), " ║  Vektorzeichnung, wenn:  Realteil [-25;25] und Imaginärteil [-30;30]  ║");
  EXPECT_EQ(s.Row(23), std::string(80, ' '));  // no bottom border
  EXPECT_EQ(s.Text(4, 9, 16), "Eingabe von a : ");
  EXPECT_EQ(s.text().Cursor(), (TextPosition{20, 9}));
}

TEST(ComplexFormTest, PromptsStandAtTheirPlaces) {
  Session s;
  s.RunProcedure(ComplexModule, Entries("1", "2", "3", "4", ""));
  EXPECT_EQ(s.Text(4, 9, 17), "Eingabe von a : 1");
  EXPECT_EQ(s.Text(4, 10, 17), "Eingabe von b : 2");
  EXPECT_EQ(s.Text(42, 9, 17), "Eingabe von c : 3");
  EXPECT_EQ(s.Text(42, 10, 17), "Eingabe von d : 4");
  EXPECT_EQ(s.text().Cursor(), (TextPosition{62, 14}));
}

}  // namespace
}  // namespace quadrix::testing

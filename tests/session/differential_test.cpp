// SPDX-License-Identifier: GPL-3.0-or-later
// Topic 1: the cubic form, its three analyses and the precision prompt.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/expected_rows.h"
#include "shell/console_helpers.h"
#include "support/session.h"
#include "topics/differential.h"

namespace quadrix::testing {
namespace {

// Runs topic 1 through a scripted session and compares what it leaves behind: screen cells,
// colours, cursor, tones and the stored coefficients. The table test types each case's four
// entries from the menu and lays the expected findings over an empty frame, so a stray or missing
// character fails as well as a wrong number. The other tests follow the same path but check the
// drawn form, a second run, the precision prompt and overflow. A script that stops early leaves
// the topic waiting for a key, and the screen is read in that state.
const std::string kEmptyFrameRow = "      ║" + std::string(67, ' ') + "║";
// Expected on row 16, below the frame, in every cubic case, even where the curve has no extreme
// points. The quadratic and linear cases leave that row blank.
const std::string kSaddleHint = "Wenn Extrempunkt und Wendepunkt übereinstimmen ==> Sattelpunkt";

// One text at a screen position. Column and row count from 1, and columns count characters, so ²
// or ä moves the following text by one place although it takes two bytes.
struct Placed {
  int column;
  int row;
  std::string text;
};

// One input with everything it should put on rows 10 to 14 and 16. Which analysis runs follows
// from the leading zeros: a ≠ 0 gives the cubic one, a = 0 with b ≠ 0 the quadratic one, and a = b
// = 0 the linear one.
struct AnalysisCase {
  const char* name;
  // Kept as text so that the program's own number entry reads it: -0 keeps its sign this way, and
  // 1e-4940, far below the range of double, still arrives as a nonzero value.
  const char* entries;  // a, b, c, d as typed
  // Must be complete, since any cell not covered here is expected blank and white. For 1,-3,0,0
  // the derivative 3x² − 6x is zero at 2 and 0, which gives (2.00/-4.00) and (0.00/0.00); the
  // inflection lies at x = 3/3 = 1 with f(1) = 1 − 3 = -2.
  std::vector<Placed> findings;
};

// Expected texts worked out by hand from the formulas (two decimals, half up).
const std::vector<AnalysisCase> kCases = {
    {"two extreme points: x³ − 3x²", "1,-3,0,0",
     {{16, 10, "f(x) = 1.00x^3 + -3.00x^2 + 0.00x + 0.00"},
      {9, 12, "Extrempunkt 1: (2.00/-4.00)"},
      {43, 12, "Extrempunkt 2: (0.00/0.00)"},
      {9, 14, "Wendepunkt: (1.00/-2.00)"},
      {43, 14, "y-Achsenabschnit bei: 0.00"},
      {9, 16, kSaddleHint}}},
    {"saddle point: x³ − 3x² + 3x + 1", "1,-3,3,1",
     {{16, 10, "f(x) = 1.00x^3 + -3.00x^2 + 3.00x + 1.00"},
      {9, 12, "Extrempunkt 1: (1.00/2.00)"},
      {43, 12, "Extrempunkt 2: (1.00/2.00)"},
      {9, 14, "Wendepunkt: (1.00/2.00)"},
      {43, 14, "y-Achsenabschnit bei: 1.00"},
      {9, 16, kSaddleHint}}},
    {"no extreme points: x³ − 3x² + 4x", "1,-3,4,0",
     {{16, 10, "f(x) = 1.00x^3 + -3.00x^2 + 4.00x + 0.00"},
      {26, 12, "Graph hat keine Extrempunkte"},
      {9, 14, "Wendepunkt: (1.00/2.00)"},
      {43, 14, "y-Achsenabschnitt bei: 0.00"},
      {9, 16, kSaddleHint}}},
    {"b = 0, a > 0: the inflection x is a negative zero", "1,0,-3,0",
     {{16, 10, "f(x) = 1.00x^3 + 0.00x^2 + -3.00x + 0.00"},
      {9, 12, "Extrempunkt 1: (1.00/-2.00)"},
      {43, 12, "Extrempunkt 2: (-1.00/2.00)"},
      {9, 14, "Wendepunkt: (-0.00/0.00)"},
      {43, 14, "y-Achsenabschnit bei: 0.00"},
      {9, 16, kSaddleHint}}},
    {"a < 0: point 1 still has the larger x", "-1,0,3,0",
     {{16, 10, "f(x) = -1.00x^3 + 0.00x^2 + 3.00x + 0.00"},
      {9, 12, "Extrempunkt 1: (1.00/2.00)"},
      {43, 12, "Extrempunkt 2: (-1.00/-2.00)"},
      {9, 14, "Wendepunkt: (0.00/0.00)"},
      {43, 14, "y-Achsenabschnit bei: 0.00"},
      {9, 16, kSaddleHint}}},
    {"radicand inf − inf: the points show as NAN", "1e-4940,1,1,0",
     {{16, 10, "f(x) = 0.00x^3 + 1.00x^2 + 1.00x + 0.00"},
      {9, 12, "Extrempunkt 1: (NAN/NAN)"},
      {43, 12, "Extrempunkt 2: (NAN/NAN)"},
      {9, 14, "Wendepunkt: (-INF/NAN)"},
      {43, 14, "y-Achsenabschnit bei: 0.00"},
      {9, 16, kSaddleHint}}},
    {"two roots: x² − 2x − 3", "0,1,-2,-3",
     {{9, 10, "Quadratische Funktion der Form: f(x) = 1.00x² + -2.00x + -3.00"},
      {9, 12, "Nullstelle 1 liegt bei: 3.00"},
      {43, 12, "Nullstelle 2 liegt bei: -1.00"},
      {9, 14, "Scheitelpunkt : (1.00/-4.00)"},
      {43, 14, "y-Achsenabschnitt bei: -3.00"}}},
    {"double root: x² − 2x + 1", "0,1,-2,1",
     {{9, 10, "Quadratische Funktion der Form: f(x) = 1.00x² + -2.00x + 1.00"},
      {9, 12, "Nullstelle 1 liegt bei: 1.00"},
      {43, 12, "Nullstelle 2 liegt bei: 1.00"},
      {9, 14, "Scheitelpunkt : (1.00/0.00)"},
      {43, 14, "y-Achsenabschnitt bei: 1.00"}}},
    {"no root: x² − 2x + 2", "0,1,-2,2",
     {{9, 10, "Quadratische Funktion der Form: f(x) = 1.00x² + -2.00x + 2.00"},
      {27, 12, "Es gibt keine Nullstelle."},
      {9, 14, "Scheitelpunkt : (1.00/1.00)"},
      {43, 14, "y-Achsenabschnitt bei: 2.00"}}},
    {"downward parabola: −x² + 4", "0,-1,0,4",
     {{9, 10, "Quadratische Funktion der Form: f(x) = -1.00x² + 0.00x + 4.00"},
      {9, 12, "Nullstelle 1 liegt bei: 2.00"},
      {43, 12, "Nullstelle 2 liegt bei: -2.00"},
      {9, 14, "Scheitelpunkt : (0.00/4.00)"},
      {43, 14, "y-Achsenabschnitt bei: 4.00"}}},
    {"c = 0, b > 0: the vertex x is a negative zero", "0,1,0,-4",
     {{9, 10, "Quadratische Funktion der Form: f(x) = 1.00x² + 0.00x + -4.00"},
      {9, 12, "Nullstelle 1 liegt bei: 2.00"},
      {43, 12, "Nullstelle 2 liegt bei: -2.00"},
      {9, 14, "Scheitelpunkt : (-0.00/-4.00)"},
      {43, 14, "y-Achsenabschnitt bei: -4.00"}}},
    {"radicand inf − inf: the roots show as NAN", "0,1e-4940,1,1",
     {{9, 10, "Quadratische Funktion der Form: f(x) = 0.00x² + 1.00x + 1.00"},
      {9, 12, "Nullstelle 1 liegt bei: NAN"},
      {43, 12, "Nullstelle 2 liegt bei: NAN"},
      {9, 14, "Scheitelpunkt : (-INF/NAN)"},
      {43, 14, "y-Achsenabschnitt bei: 1.00"}}},
    {"line: 2x − 4", "0,0,2,-4",
     {{15, 10, " Lineare Funktion mit der Form: f(x) = 2.00x + -4.00"},
      {25, 13, " Nullstelle liegt bei: 2.00"}}},
    {"line through the origin: the root is a negative zero", "0,0,2,0",
     {{15, 10, " Lineare Funktion mit der Form: f(x) = 2.00x + 0.00"},
      {25, 13, " Nullstelle liegt bei: -0.00"}}},
    {"constant: 3", "0,0,0,3",
     {{15, 10, " Lineare Funktion mit der Form: f(x) = 0.00x + 3.00"},
      {16, 13, " Gerade verläuft parallel zur x-Achse bei x= 3.00"}}},
    {"a and b entered as −0 count as zero", "-0,-0,0,0",
     {{15, 10, " Lineare Funktion mit der Form: f(x) = 0.00x + 0.00"},
      {16, 13, " Gerade verläuft parallel zur x-Achse bei x= 0.00"}}},
};

// Rows 10 to 16 compared cell by cell, texts and colours: the findings in
// yellow over the white frame, nothing else changed.
TEST(DifferentialTest, AnalysesWriteTheirFindingsIntoTheForm) {
  for (const AnalysisCase& c : kCases) {
    SCOPED_TRACE(c.name);
    Session s;
    // Goes to the menu, picks topic 1 and types the four coefficients. The script ends there, so
    // the topic should be waiting at the precision prompt with the findings still on the screen.
    s.Run(std::string(kToMenu) + "1" + ScriptOf(c.entries));
    ASSERT_FALSE(s.Ended());
    for (int row = 10; row <= 16; ++row) {
      // A finding listed for row 15 would be skipped here without a failure, so the table must not
      // use that row.
      if (row == 15) continue;  // the bottom border
      // Rows 10 to 14 lie inside the frame and start from its two borders. Row 16 lies below it
      // and starts blank.
      ExpectedRow text(row <= 14 ? kEmptyFrameRow : "");
      std::string colours = ColourRow('f');
      for (const Placed& p : c.findings) {
        if (p.row != row) continue;
        text.Put(p.column, p.text);
        // Counts characters rather than bytes, because the colour row has one digit per cell.
        // "Nullstelle 1 liegt bei: 3.00" at column 9 has 28 characters and colours indices 8 to
        // 35.
        for (int i = 0; i < Columns(p.text); ++i) colours[static_cast<std::size_t>(p.column - 1 + i)] = 'e';
      }
      EXPECT_EQ(s.Row(row), text.Text()) << "row " << row;
      EXPECT_EQ(s.ForegroundRow(row), colours) << "row " << row;
    }
    // The precision prompt, white, with the cursor behind its colon.
    EXPECT_EQ(s.Row(21), ExpectedRow().Put(11, "Eingabe der Genauigkeit für das Zeichnen (0-9):").Text());
    // The prompt has 47 characters from column 11, so it fills columns 11 to 57 and the cursor
    // waits at 58.
    EXPECT_EQ(s.ForegroundRow(21).substr(10, 47), std::string(47, 'f'));
    EXPECT_EQ(s.text().Cursor(), (TextPosition{58, 21}));
    EXPECT_EQ(s.program().coef.coefE, 0.0L);
  }
}

// Compares all 25 rows at once. The entries on rows 7 and 8 stay as typed (1.5, 0.25), while row
// 10 repeats them with two decimals. The inflection is at x = 2/(3·1.5) = 0.444…, shown as 0.44.
TEST(DifferentialTest, DrawsTheFormWithHighlightedLettersAndEchoedEntries) {
  Session s;
  s.Run(std::string(kToMenu) + "1" + ScriptOf("1.5,-2,0.25,7"));
  ASSERT_FALSE(s.Ended());
  // Each line holds the 80 columns of a row and a closing '|', which keeps the blanks at the right
  // edge visible here.
  ExpectScreen(s, {
      "      ╔═══════════════════════════════════════════════════════════════════╗     |",
      "      ║    Differentialrechnung von ganzrationalen Funktion 3ten Grades   ║     |",
      "      ║    ************************************************************   ║     |",
      "      ╟───────────────────────────────────────────────────────────────────╢     |",
      "      ║                    f(x) = ax^3 + bx^2 + cx +d                     ║     |",
      "      ╟───────────────────────────────────────────────────────────────────╢     |",
      "      ║ Eingabe von Koeffizient a: 1.5    Eingabe von Koeffizient c: 0.25 ║     |",
      "      ║ Eingabe von Koeffizient b: -2     Eingabe von Parameter   d: 7    ║     |",
      "      ╟───────────────────────────────────────────────────────────────────╢     |",
      "      ║        f(x) = 1.50x^3 + -2.00x^2 + 0.25x + 7.00                   ║     |",
      "      ║                                                                   ║     |",
      "      ║ Extrempunkt 1: (0.82/6.69)        Extrempunkt 2: (0.07/7.01)      ║     |",
      "      ║                                                                   ║     |",
      "      ║ Wendepunkt: (0.44/6.85)           y-Achsenabschnit bei: 7.00      ║     |",
      "      ╚═══════════════════════════════════════════════════════════════════╝     |",
      "        Wenn Extrempunkt und Wendepunkt übereinstimmen ==> Sattelpunkt          |",
      "                                                                                |",
      "                                                                                |",
      "                                                                                |",
      "                                                                                |",
      "          Eingabe der Genauigkeit für das Zeichnen (0-9):                       |",
      "                                                                                |",
      "                                                                                |",
      "                                                                                |",
      "                                                                                |",
  });
  // Row 5: the four coefficient letters stand out in yellow.
  std::string letters = ColourRow('f');
  // The columns of a, b, c and d in "f(x) = ax^3 + bx^2 + cx +d", whose f stands at column 28.
  // Moving the formula means changing these four numbers too.
  for (int column : {35, 42, 49, 53}) letters[static_cast<std::size_t>(column - 1)] = 'e';
  EXPECT_EQ(s.ForegroundRow(5), letters);
  EXPECT_EQ(s.ForegroundRow(7), ColourRow('f'));
  EXPECT_EQ(s.BackgroundRow(7), ColourRow('0'));

  // Exact comparison works because 1.5, -2, 0.25 and 7 have exact binary values.
  const Coefficients& k = s.program().coef;
  EXPECT_EQ(k.coefA, 1.5L);
  EXPECT_EQ(k.coefB, -2.0L);
  EXPECT_EQ(k.coefC, 0.25L);
  EXPECT_EQ(k.coefD, 7.0L);
}

// A second run starts from a cleared form and overwrites the registers.
TEST(DifferentialTest, SecondRunStartsFromAClearedForm) {
  Session s;
  // The 0 answers the precision prompt and SPACE leaves the plot for the menu, where topic 1 is
  // chosen again. The second input is a line, which writes only to rows 10 and 13, so anything on
  // rows 12, 14 or 16 would be left over from the cubic.
  s.Run(std::string(kToMenu) + "1" + ScriptOf("1,-3,0,0") + "0{Space}" + "1" + ScriptOf("0,0,2,-4"));
  ASSERT_FALSE(s.Ended());
  EXPECT_EQ(s.Row(12), kEmptyFrameRow + std::string(5, ' '));
  EXPECT_EQ(s.Row(14), kEmptyFrameRow + std::string(5, ' '));
  EXPECT_EQ(s.Row(16), std::string(80, ' '));
  EXPECT_EQ(s.program().coef.coefA, 0.0L);
  EXPECT_EQ(s.program().coef.coefC, 2.0L);
}

// Each rejected key gives one tone; a key with two codes counts twice.
TEST(DifferentialTest, RejectedPrecisionKeysBeepAndEveryKeyIsStored) {
  Session s;
  // Calls the topic directly, without the menu. x gives one code and F1 two, hence three tones,
  // and the prompt is still waiting afterwards.
  s.RunProcedure(DifferentialModule, ScriptOf("1,0,0,0") + "x{F1}");
  ASSERT_FALSE(s.Ended());
  EXPECT_EQ(s.Tones(), (std::vector<int>{440, 440, 440}));
  // Rejected codes are stored as well, so the register holds the last one read, not the last valid
  // digit.
  EXPECT_EQ(s.program().plot.precisionKey, static_cast<char>(59));  // F1's scan code
  EXPECT_EQ(s.Row(21), ExpectedRow().Put(11, "Eingabe der Genauigkeit für das Zeichnen (0-9):").Text());

  // The same session runs the topic again. One tone is expected, not four, because the list covers
  // the latest run only.
  s.RunProcedure(DifferentialModule, ScriptOf("2,-3,4,-5") + "x5");
  EXPECT_EQ(s.Tones(), std::vector<int>{440});
  const PlotState& plot = s.program().plot;
  EXPECT_EQ(plot.precisionKey, '5');
  // The index is the power of x, so the entries a, b, c, d = 2, -3, 4, -5 arrive in reverse order
  // and the two highest powers stay 0.
  EXPECT_EQ(plot.polyCoef, (std::array<Real80, 6>{-5.0L, 4.0L, -3.0L, 2.0L, 0.0L, 0.0L}));
  EXPECT_EQ(plot.showBounds, 0);
}

// b² overflows, and so does b·x² in the plot: the values are shown as INF
// and NAN, the topic goes on to its plot and back to the menu.
TEST(DifferentialTest, OverflowingCoefficientsShowInfinityAndReturnToTheMenu) {
  Session s;
  // 1e4931 still fits in Real80, whose largest value is about 1.19e4932, but its square does not.
  s.Run(std::string(kToMenu) + "1" + ScriptOf("1,1e4931,0,0"));
  ASSERT_FALSE(s.Ended());
  EXPECT_EQ(s.Text(9, 12, 34), "Extrempunkt 1: (INF/NAN)          ");
  EXPECT_EQ(s.Text(43, 12, 25), "Extrempunkt 2: (-INF/NAN)");
  EXPECT_EQ(s.Text(16, 10, 61), "f(x) = 1.00x^3 +  1.00000000000000000E+4931x^2 + 0.00x + 0.00");
  // The long inflection x runs into the y-intercept, which is written after it.
  EXPECT_EQ(s.Text(9, 14, 60), "Wendepunkt: (-3.33333333333333333Ey-Achsenabschnit bei: 0.00");

  // Starts over from the beginning, this time answering the precision prompt and leaving the plot
  // with SPACE, to show that infinite values do not keep the topic from finishing.
  s.Run(std::string(kToMenu) + "1" + ScriptOf("1,1e4931,0,0") + "0{Space}");
  ASSERT_FALSE(s.Ended());
  EXPECT_EQ(s.text().Cursor(), (TextPosition{43, 16}));  // back at the menu prompt
  EXPECT_EQ(s.program().coef.coefB, 1e4931L);
}

}  // namespace
}  // namespace quadrix::testing

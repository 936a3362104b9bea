// SPDX-License-Identifier: GPL-3.0-or-later
// Topic 2: the integral of a quintic between two bounds.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/expected_rows.h"
#include "shell/console_helpers.h"
#include "support/session.h"
#include "topics/integral.h"

namespace quadrix::testing {
namespace {

// Drives topic 2 through typed key scripts and checks the text screen, its colours, the tones, the
// plot pixels and the PlotState left behind. A run enters a to f and then i1 and i2, shows the
// integral on row 19 and waits for SPACE; after that come the precision key, the plot and the
// menu. Scripts stop at a chosen wait so that the state there can be read, and a later stage is
// reached by replaying the path from its start. PlotState links the form to the plotter, with
// showBounds set only between the result and the end of the plot.
const std::string kEmptyFrameRow = " ║" + std::string(74, ' ') + "║";

struct IntegralCase {
  const char* name;
  // Eight values in typing order: a to f, then i1 and i2. "0,0,0,0,0,1,0,2" is f(x) = 1 from 0 to
  // 2.
  const char* entries;
  const char* resultRow;  // row 19 from column 3
};

// Results worked out by hand from the antiderivative.
const IntegralCase kCases[] = {
    {"constant 1 from 0 to 2", "0,0,0,0,0,1,0,2", " Das Integral von 0.00 nach 2.00 beträgt: 2.00"},
    {"x from -1 to 1: the halves cancel", "0,0,0,0,1,0,-1,1", " Das Integral von -1.00 nach 1.00 beträgt: 0.00"},
    {"swapped bounds change the sign", "0,0,0,0,0,1,2,0", " Das Integral von 2.00 nach 0.00 beträgt: -2.00"},
    {"equal bounds", "1,2,3,4,5,6,1.5,1.5", " Das Integral von 1.50 nach 1.50 beträgt: 0.00"},
    {"x⁵ from 0 to 1 is 1/6", "1,0,0,0,0,0,0,1", " Das Integral von 0.00 nach 1.00 beträgt: 0.17"},
    {"every term: 6x⁵+5x⁴+4x³+3x²+2x+1 from 0 to 1", "6,5,4,3,2,1,0,1", " Das Integral von 0.00 nach 1.00 beträgt: 6.00"},
    {"below the axis counts negative", "0,0,0,-3,0,0,0,2", " Das Integral von 0.00 nach 2.00 beträgt: -8.00"},
};

TEST(IntegralTest, ShowsTheSignedIntegral) {
  for (const IntegralCase& c : kCases) {
    SCOPED_TRACE(c.name);
    Session s;
    s.Run(std::string(kToMenu) + "2" + ScriptOf(c.entries));
    ASSERT_FALSE(s.Ended());  // at the SPACE wait
    EXPECT_EQ(s.Row(19), ExpectedRow(kEmptyFrameRow).Put(3, c.resultRow).Text());
    // The width is counted in screen columns because the ä in "beträgt" takes two bytes in UTF-8,
    // so the string's size would colour one column too many.
    EXPECT_EQ(s.ForegroundRow(19), ColourRow('f', 3, Columns(c.resultRow), 'e'));
    EXPECT_EQ(s.program().plot.showBounds, 1);
  }
}

// The whole form after all entries, cell by cell, with its colours.
TEST(IntegralTest, DrawsTheFormWithEntriesFunctionRowAndResult) {
  Session s;
  s.Run(std::string(kToMenu) + "2" + ScriptOf("1,-2,0,0,0,3,2,0"));
  ASSERT_FALSE(s.Ended());
  ExpectScreen(s, {
      " ╔══════════════════════════════════════════════════════════════════════════╗   |",
      " ║       Integralwert von i1 nach i2 zwischen  f und der x-Achse            ║   |",
      " ║         Ganzrationale Funktion 5ten Grades f mit der Form:               ║   |",
      " ╟──────────────────────────────────────────────────────────────────────────╢   |",
      " ║              f(x) = ax^5 + bx^4 + cx^3 + dx^2 + ex + f                   ║   |",
      " ╟──────────────────────────────────────────────────────────────────────────╢   |",
      " ║ Eingabe von Koeffizient a: 1                                             ║   |",
      " ║ Eingabe von Koeffizient b: -2                                            ║   |",
      " ║ Eingabe von Koeffizient c: 0                                             ║   |",
      " ║ Eingabe von Koeffizient d: 0                                             ║   |",
      " ║ Eingabe von Koeffizient e: 0                                             ║   |",
      " ║ Eingabe von Parameter   f: 3                                             ║   |",
      " ╟──────────────────────────────────────────────────────────────────────────╢   |",
      // "x +" without a trailing blank before the constant.
      " ║ f(x) = 1.00x^5 + -2.00x^4 + 0.00x^3 + 0.00x^2 + 0.00x +3.00              ║   |",
      " ╟──────────────────────────────────────────────────────────────────────────╢   |",
      " ║ Eingabe von Integralanfangswert i1: 2                                    ║   |",
      " ║ Eingabe von Integralendwert     i2: 0                                    ║   |",
      " ╟──────────────────────────────────────────────────────────────────────────╢   |",
      // F(0) − F(2) = −(64/6 − 64/5 + 6) = −3.8667
      " ║ Das Integral von 2.00 nach 0.00 beträgt: -3.87                           ║   |",
      " ╟──────────────────────────────────────────────────────────────────────────╢   |",
      " ║                                                                          ║   |",
      " ╚══════════════════════════════════════════════════════════════════════════╝   |",
      "                                                                                |",
      "                                                                                |",
      "                                   Drücke SPACE                                 |",
  });

  std::string title = ColourRow('f');
  // Screen columns count from 1 and string indexes from 0, hence the - 1. Columns 27-28 hold "i1"
  // and 35-36 hold "i2".
  for (int column : {27, 28, 35, 36}) title[static_cast<std::size_t>(column - 1)] = 'e';
  EXPECT_EQ(s.ForegroundRow(2), title);
  std::string letters = ColourRow('f');
  // The coefficient letters stand seven columns apart up to e at 52; "ex" has no exponent, so f
  // follows at 57. The f of "f(x)" at column 17 stays white.
  for (int column : {24, 31, 38, 45, 52, 57}) letters[static_cast<std::size_t>(column - 1)] = 'e';
  EXPECT_EQ(s.ForegroundRow(5), letters);
  EXPECT_EQ(s.ForegroundRow(14), ColourRow('f'));
  // The result text is 47 columns wide, so yellow covers columns 3 to 49.
  EXPECT_EQ(s.ForegroundRow(19), ColourRow('f', 3, 47, 'e'));

  const PlotState& plot = s.program().plot;
  EXPECT_EQ(plot.showBounds, 1);
  // Bounds are kept in the order typed, not sorted: boundLow holds 2 although boundHigh is 0. The
  // sign of the result depends on that order.
  EXPECT_EQ(plot.boundLow, 2.0L);
  EXPECT_EQ(plot.boundHigh, 0.0L);
}

// The precision prompt comes only after SPACE; a rejected key beeps; the
// polynomial goes to the plotter and showBounds is 0 again afterwards.
TEST(IntegralTest, PrecisionPromptAfterSpaceThenPlotAndBoundsCleared) {
  Session s;
  s.RunProcedure(IntegralModule, ScriptOf("1,2,3,4,5,6,-1,1") + "x{Space}x");
  ASSERT_FALSE(s.Ended());
  // An x is typed on either side of SPACE, yet the exact list allows just one tone for the two.
  EXPECT_EQ(s.Tones(), std::vector<int>{440});
  // The key is stored even when it is not a digit, and the prompt goes on waiting.
  EXPECT_EQ(s.program().plot.precisionKey, 'x');
  EXPECT_EQ(s.Row(21), ExpectedRow(kEmptyFrameRow).Put(3, "Eingabe der Genauigkeit für das Zeichnen (0-9):").Text());
  // The prompt is 47 columns wide from column 3, so the cursor rests right behind it at 50 and the
  // refused key is not echoed.
  EXPECT_EQ(s.text().Cursor(), (TextPosition{50, 21}));

  s.Run(std::string(kToMenu) + "2" + ScriptOf("1,2,3,4,5,6,-1,1") + "{Space}3{Space}");
  ASSERT_FALSE(s.Ended());
  const PlotState& plot = s.program().plot;
  EXPECT_EQ(plot.precisionKey, '3');
  // The plotter's order is ascending, with the index equal to the power: the constant f = 6 comes
  // first and a = 1, for x⁵, last. The form asks for them the other way round.
  EXPECT_EQ(plot.polyCoef, (std::array<Real80, 6>{6.0L, 5.0L, 4.0L, 3.0L, 2.0L, 1.0L}));
  EXPECT_EQ(plot.showBounds, 0);
  EXPECT_EQ(plot.boundLow, -1.0L);  // the bounds are not reset
  EXPECT_EQ(plot.boundHigh, 1.0L);
  EXPECT_EQ(s.text().Cursor(), (TextPosition{43, 16}));  // back at the menu prompt
}

// The plot from this topic marks i1 and i2 (columns 250 and 350 for −2 and
// 2) in light red from row 190 down to the axis; a plot from topic 1 made
// afterwards has no markers.
TEST(IntegralTest, PlotMarksTheBoundsAndALaterPlotOfTopicOneDoesNot) {
  // With all coefficients 0 the curve lies on the axis and cannot cross the markers above it. The
  // script ends at the precision key, without a closing SPACE, so the plot is still open when the
  // pixels are read.
  const std::string topicTwo = "2" + ScriptOf("0,0,0,0,0,0,-2,2") + "{Space}0";
  Session s;
  s.Run(std::string(kToMenu) + topicTwo);
  ASSERT_TRUE(s.pc().graphics.IsOpen());
  for (int y = 190; y <= 200; ++y) {
    EXPECT_EQ(s.pc().graphics.Pixel(250, y), 12) << "y " << y;
    EXPECT_EQ(s.pc().graphics.Pixel(350, y), 12) << "y " << y;
  }
  // Two markers of 11 rows each, 190 to 200, make 22; the total shows that nothing else on the
  // plot is light red.
  EXPECT_EQ(s.CountPixels(12), 22);

  // The added SPACE leaves the first plot for the menu, where topic 1 takes four coefficients and
  // its own precision key.
  s.Run(std::string(kToMenu) + topicTwo + "{Space}" + "1" + ScriptOf("0,0,0,0") + "0");
  ASSERT_TRUE(s.pc().graphics.IsOpen());
  EXPECT_EQ(s.program().plot.showBounds, 0);
  EXPECT_EQ(s.CountPixels(12), 0);
}

// A bound whose sixth power leaves the Real80 range.
TEST(IntegralTest, OverflowingPowersShowInfinityAndReturnToTheMenu) {
  Session s;
  // (2e822)⁶ is 6.4e4933, above the Real80 maximum of about 1.19e4932. Dividing by 6 still leaves
  // about 1.07e4933, so the integral itself does not fit either.
  s.Run(std::string(kToMenu) + "2" + ScriptOf("1,0,0,0,0,0,0,2e822"));
  ASSERT_FALSE(s.Ended());
  EXPECT_EQ(s.Text(3, 19, 75).substr(0, 18), " Das Integral von ");
  // With short bounds "beträgt" starts at column 36. Here i2 is printed in 26 columns, 31 to 56,
  // which moves it to 58.
  EXPECT_EQ(s.Text(58, 19, 13), "beträgt: INF ");

  // The same entries again, now carried on through the plot, to show that a huge bound and an
  // infinite result do not keep the topic from finishing.
  s.Run(std::string(kToMenu) + "2" + ScriptOf("1,0,0,0,0,0,0,2e822") + "{Space}0{Space}");
  ASSERT_FALSE(s.Ended());
  EXPECT_EQ(s.text().Cursor(), (TextPosition{43, 16}));
}

}  // namespace
}  // namespace quadrix::testing

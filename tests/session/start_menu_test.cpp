// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up screens, the main menu and the exit screen, cell by cell.

#include <gtest/gtest.h>

#include <algorithm>

#include "program/main_menu.h"
#include "support/session.h"

namespace quadrix::testing {
namespace {

// Plays scripted keys into a fresh session and compares the text screen, colours, tones, delays
// and cursor it leaves with fixed values. The start-up tests run one procedure alone, while the
// menu tests run the program through the key prefix kToMenu and add the key under test. When a
// script runs out while a key is still awaited, the run stops with Ended() false and the screen
// stays as it was. Text and Row count columns and rows from 1, but the colour and blink rows are
// plain strings indexed from 0, so column 35 is index 34 there.
std::string Repeat(std::string_view piece, int count) {
  std::string text;
  // The piece is a string because a box character such as "─" takes several bytes in UTF-8, which
  // std::string(46, c) could not repeat.
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}

TEST(StartUpTest, TitleAnimationEndsWithTheCyanCopyAmongThirteenGreyOnes) {
  Session s;
  s.RunProcedure(ShowTitleAnimation, "");
  ASSERT_TRUE(s.Ended());
  for (int row = 1; row <= 25; ++row) {
    // The 13 odd rows keep a copy and row 12 adds the fourteenth. The expected word is nine cells
    // wide with its trailing blank, so the three checks of 34, 9 and 37 cells cover all 80
    // columns.
    const std::string expected = row % 2 == 1 || row == 12 ? "Analysis " : std::string(9, ' ');
    EXPECT_EQ(s.Text(35, row, 9), expected) << "row " << row;
    EXPECT_EQ(s.Text(1, row, 34), std::string(34, ' ')) << "row " << row;
    EXPECT_EQ(s.Text(44, row, 37), std::string(37, ' ')) << "row " << row;
  }
  // One digit per cell gives the colour in hexadecimal: b is light cyan, 8 dark grey. Row 10
  // stands for the erased even rows, whose blanks have colour 0.
  EXPECT_EQ(s.ForegroundRow(12).substr(34, 9), "bbbbbbbbb");
  EXPECT_EQ(s.ForegroundRow(10).substr(34, 9), std::string(9, '0'));
  EXPECT_EQ(s.ForegroundRow(13).substr(34, 9), "888888888");
  EXPECT_EQ(s.Tones(), std::vector<int>(24, 9000));
  EXPECT_EQ(s.CountEvents(HostEvent::Kind::kSilence), 24);
  // 24 ticks of 100 ms and one closing pause of 100 ms make 2500 ms.
  EXPECT_EQ(s.ElapsedMs(), 24 * 100 + 100);
}

TEST(StartUpTest, SplashBlinksItsBoxUntilAKeyIsPending) {
  Session s;
  s.RunProcedure(ShowSplash, "");  // no key: the box cycles until the run stops
  ASSERT_FALSE(s.Ended());
  EXPECT_EQ(s.Text(22, 3, 20), "            Tervanko");
  EXPECT_EQ(s.Text(25, 4, 29), "präsentiert das Matheprogramm");
  EXPECT_EQ(s.Text(28, 24, 21), "Press RETURN to start");
  EXPECT_EQ(s.Text(14, 10, 48), "┌" + Repeat("─", 46) + "┐");
  EXPECT_EQ(s.Text(14, 11, 48), "│           Quadrix Version 3.0                │");
  EXPECT_EQ(s.Text(14, 12, 48), "└" + Repeat("─", 46) + "┘");
  // The last phase: a cyan box around the yellow product line.
  EXPECT_EQ(s.ForegroundRow(10).substr(13, 48), std::string(48, 'b'));
  // The product line starts after the frame at column 14 and 11 blanks, so at column 26, index 25,
  // and is 19 cells long.
  EXPECT_EQ(s.ForegroundRow(11).substr(25, 19), std::string(19, 'e'));
  // The request starts at column 28 and has 21 characters, so the cursor rests at 28 + 21 = 49
  // although the box is redrawn in between.
  EXPECT_EQ(s.text().Cursor(), (TextPosition{49, 24}));
  EXPECT_TRUE(s.Tones().empty());
}

TEST(StartUpTest, DisclaimerSoundsOneSecondAndWaitsForSpace) {
  Session s;
  s.RunProcedure(ShowSplash, "x");  // the pending key ends the box; SPACE is still awaited
  ASSERT_FALSE(s.Ended());
  const std::vector<int> delays = s.Delays();
  // The key is pending from the start, yet the three delays of 30 ms still occur: the box finishes
  // a cycle before the key ends it.
  EXPECT_EQ(std::count(delays.begin(), delays.end(), 30), 3);  // one whole cycle
  const std::string disclaimer = "WICHTIG: Die Benutzung ist auf eigene Gefahr. Jede Haftung ist ausgeschlossen.";
  EXPECT_EQ(s.Row(12), disclaimer + std::string(80 - 78, ' '));
  EXPECT_EQ(s.ForegroundRow(12).substr(0, 78), std::string(78, 'f'));
  EXPECT_EQ(s.Row(13), std::string(80, ' '));
  EXPECT_EQ(s.Tones(), std::vector<int>{440});
  EXPECT_EQ(std::count(delays.begin(), delays.end(), 1000), 1);
  // The blinking request on the bottom row, drawn again after the wrong key.
  EXPECT_EQ(s.Text(35, 25, 15), " Drücke SPACE  ");
  // The request is 13 cells from column 35, its leading blank included. The two cells after it
  // must carry neither colour nor blink, and the cursor stops at 35 + 13 = 48.
  EXPECT_EQ(s.ForegroundRow(25).substr(34, 15), "bbbbbbbbbbbbb00");
  EXPECT_EQ(s.BlinkRow(25).substr(34, 15), "111111111111100");
  EXPECT_EQ(s.text().Cursor(), (TextPosition{48, 25}));
  // The splash only notices the key and leaves it in the queue. The SPACE wait then reads it, so
  // it appears once here and counts as the wrong key.
  EXPECT_EQ(s.KeysRead(), std::vector<int>{'x'});
}

TEST(MainMenuTest, DrawsTheWholeMenuScreen) {
  Session s;
  s.Run(kToMenu);
  ASSERT_FALSE(s.Ended());
  // The 29 blanks before the heading carry the blink attribute too, which a comparison of text
  // alone would miss.
  EXPECT_EQ(s.BlinkRow(1).substr(0, 29), std::string(29, '1'));
  EXPECT_EQ(s.ForegroundRow(1)[0], 'f');
  EXPECT_EQ(s.ForegroundRow(3).substr(23, 30), std::string(30, 'e'));
  // Each row is 80 cells followed by a bar, which makes the trailing blanks visible. Colours are
  // checked separately.
  ExpectScreen(s, {
      "                             Für alle, die gern rechnen                         |",
      "                                                                                |",
      "                       Analysis: Quadrix  Version 3.0                           |",
      "                                                                                |",
      " ┌─────────────────────────────────────┬─────────────────────────────────────┐  |",
      " │ > 1 <  Differentialrechnung ^3      │       > 2 <  Integralrechnung ^5    │  |",
      " │                                     │                                     │  |",
      " │ > 3 <  n-ten Fakultät               │       > 4 <  Newton-Verfahren ^5    │  |",
      " │                                     │                                     │  |",
      " │ > 5 <  Trigonometrie                │       > 6 <  ausgefallende Graphen  │  |",
      " │                                     │                                     │  |",
      " │ > 7 <  SIGNUM - Funktion            │       > 8 <  Komplexe Zahlen        │  |",
      " │                                     ├─────────────────────────────────────┤  |",
      " │ > 9 <  Animation in der Koordinate  │       > 0 <  Ende                   │  |",
      " └─────────────────────────────────────┴─────────────────────────────────────┘  |",
      "Bitte die gewünschte Nummer eingeben ---->                                      |",
      "                                                                                |",
      "                                                                                |",
      "                                                                                |",
      "                                                                                |",
      "                                                                                |",
      "                                                                                |",
      "      Programm benötigt Co-Prozessor und eine Grafikauflösung 640*480           |",
      "       Der Fehler beim Zeichnen ist ab dieser Version 3.0  behoben              |",
      "  Mathematik zum Ausprobieren - Kurven, Zahlen und Bilder am PC                 |",
  });
  for (int row = 5; row <= 15; ++row) {
    // The frame spans columns 2 to 78, but the blue field reaches one column further on both
    // sides, 1 to 79. Column 80 stays black.
    EXPECT_EQ(s.BackgroundRow(row), std::string(79, '1') + "0") << "row " << row;
    EXPECT_EQ(s.ForegroundRow(row).substr(0, 79), std::string(79, 'f')) << "row " << row;
  }
  EXPECT_EQ(s.ForegroundRow(23)[1], '7');
  EXPECT_EQ(s.ForegroundRow(25)[2], 'e');
  EXPECT_EQ(s.Text(80, 25, 1), " ");  // the credit line stops short of the last cell
  // The prompt fills 42 cells, so the answer is awaited in column 43.
  EXPECT_EQ(s.text().Cursor(), (TextPosition{43, 16}));
}

TEST(MainMenuTest, AnswersAWrongKeyWithToneAndError) {
  // A second session that stops at the untouched menu supplies the rows to compare with, so this
  // test need not repeat the menu text.
  Session plain;
  plain.Run(kToMenu);
  Session s;
  s.Run(std::string(kToMenu) + "x");
  ASSERT_FALSE(s.Ended());
  const std::vector<int> tones = s.Tones();
  ASSERT_EQ(tones.size(), 24u + 1u + 1u);  // the ticks, the disclaimer, the rejection
  EXPECT_EQ(tones.back(), 440);
  // The rejection tone's 100 ms, then the 150 ms pause as the last event.
  const std::vector<int> delays = s.Delays();
  // Guards the index size() - 2 below, which would wrap around on a shorter list.
  ASSERT_GE(delays.size(), 2u);
  EXPECT_EQ(delays[delays.size() - 2], 100);
  EXPECT_EQ(delays.back(), 150);
  EXPECT_EQ(s.Events().back().kind, HostEvent::Kind::kDelay);
  // The rejection must leave no message and shift no row.
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(s.Row(row), plain.Row(row)) << "row " << row;
}

TEST(MainMenuTest, CountsAFunctionKeyAsTwoWrongKeys) {
  Session s;
  s.Run(std::string(kToMenu) + "{F1}");
  const std::vector<int> tones = s.Tones();
  // An extended key arrives as two codes, 0 and then the scan code, and each is rejected with its
  // own tone. The 24 ticks sound at 9000 Hz and so stay out of this count.
  EXPECT_EQ(std::count(tones.begin(), tones.end(), 440), 3);  // the disclaimer and two rejections
}

TEST(MainMenuTest, EndsWithTheExitScreen) {
  for (const char* key : {"0", "{Esc}"}) {
    Session s;
    s.Run(std::string(kToMenu) + key);
    ASSERT_TRUE(s.Ended()) << key;
    EXPECT_EQ(s.ExitCode(), 0);
    EXPECT_EQ(s.Text(1, 1, 28), "Quadrix  V-3.0 von Tervanko ");
    // Only the 27 characters of the farewell line blink; the blink must be off again by row 3.
    EXPECT_EQ(s.BlinkRow(1).substr(0, 27), std::string(27, '1'));
    EXPECT_EQ(s.ForegroundRow(1).substr(0, 27), std::string(27, 'f'));
    EXPECT_EQ(s.Row(2), std::string(80, ' '));
    EXPECT_EQ(s.Text(1, 3, 15), "au revoir..... ");
    EXPECT_EQ(s.BlinkRow(3), std::string(80, '0'));
    EXPECT_EQ(s.text().Cursor(), (TextPosition{1, 5}));
    // 24 ticks and the disclaimer's tone make 25, so neither key was rejected on the way out.
    EXPECT_EQ(s.Tones().size(), 25u) << key;  // no tone at the end
  }
}

}  // namespace
}  // namespace quadrix::testing

// SPDX-License-Identifier: GPL-3.0-or-later
// The screen as text: frame glyphs as spaces, runs of blanks collapsed, code
// page 437 letters in Unicode, segments apart where two blanks stand.

#include "frontends/common/screen_reading.h"

#include <gtest/gtest.h>

#include "frontends/common/driver_directory.h"
#include "platform/pc.h"
#include "support/fake_host.h"

namespace quadrix {
namespace {

TEST(ScreenReadingTest, FramesBecomeSpacesAndSegmentsStayApart) {
  TextConsole text;
  text.SetTextMode();
  text.GotoXY(1, 3);
  // ╔═ Menü ══╗ with code page 437 box drawing and an umlaut, then two
  // columns of a form: "Grad  3" and "x = -1.5".
  text.WriteCodes("\xC9\xCD Men\x81 \xCD\xCD\xBB   Grad  3 \xB3 x = -1.5");
  EXPECT_EQ(RowSegments(text, 3), (std::vector<std::string>{"Menü", "Grad", "3", "x = -1.5"}));
  EXPECT_EQ(ReadableRow(text, 3), "Menü Grad 3 x = -1.5");
  EXPECT_EQ(ReadableRow(text, 4), "");
  EXPECT_TRUE(RowSegments(text, 25).empty());
}

TEST(ScreenReadingTest, TheFieldAtTheCursorOfATwoColumnForm) {
  TextConsole text;
  text.SetTextMode();
  text.GotoXY(3, 8);
  text.Write(" Eingabe von Koeffizient b: -3      Eingabe von Parameter   d: 5");
  EXPECT_EQ(FieldAt(text, 8, 33), "Eingabe von Koeffizient b: -3");
  EXPECT_EQ(FieldAt(text, 8, 68), "Eingabe von Parameter d: 5");
  EXPECT_EQ(FieldAt(text, 8, 1), "Eingabe von Koeffizient b: -3");
  EXPECT_EQ(FieldAt(text, 9, 1), "");
}

TEST(ScreenReadingTest, OnlyVisibleBlinkingCharactersMakeARowBlink) {
  TextConsole text;
  text.SetTextMode();
  text.TextColor(15 + 128);
  text.GotoXY(1, 2);
  text.Write("  ");  // blinking blanks show nothing
  text.GotoXY(1, 5);
  text.Write("Hallo");
  EXPECT_FALSE(RowBlinks(text, 2));
  EXPECT_TRUE(RowBlinks(text, 5));
  EXPECT_FALSE(RowBlinks(text, 6));
}

TEST(ScreenReadingTest, GraphicsReadingNamesThePictureAndReadsItsTextsInOrder) {
  testing::FakeHost host;
  const DriverDirectory drivers({"DRV"});  // the tests run in the build directory
  Pc pc(host, drivers);
  pc.graphics.Open();
  pc.graphics.OutTextXY(250, 470, "SPACE drücken");
  pc.graphics.OutTextXY(550, 40, "abs x");
  pc.graphics.OutTextXY(1, 420, "Betragsfunktion und Signumfunktion");
  EXPECT_EQ(GraphicsReading(pc.graphics),
            (std::vector<std::string>{"Signum-Bild: die Graphen von abs x und sgn x.", "abs x",
                                      "Betragsfunktion und Signumfunktion", "SPACE drücken"}));
}

}  // namespace
}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
#include "program/main_menu.h"

#include <array>
#include <string>

#include "platform/pc_colours.h"
#include "shell/console_helpers.h"
#include "topics/animation.h"
#include "topics/complex.h"
#include "topics/differential.h"
#include "topics/factorial.h"
#include "topics/integral.h"
#include "topics/newton.h"
#include "topics/signum.h"
#include "topics/trig.h"
#include "topics/unusual_graphs.h"

namespace quadrix {
namespace {

using keycode::kEscape;

// The menu keys and the topics they start. A new topic is one file in
// topics/ and one line here (and its label on the menu screen below).
struct MenuEntry {
  char key;
  void (*topic)(TopicState&);
};
constexpr MenuEntry kDispatchTable[] = {
    {'1', DifferentialModule},
    {'2', IntegralModule},
    {'3', FactorialModule},
    {'4', NewtonModule},
    {'5', TrigModule},
    {'6', UnusualGraphsModule},
    {'7', SignumModule},
    {'8', ComplexModule},
    {'9', AnimationModule},
};

// Gives null for a key without a topic. '0' and Escape are not in the table, so RunMainMenu tests
// for them first.
const MenuEntry* EntryOf(std::uint8_t key) {
  for (const MenuEntry& entry : kDispatchTable) {
    if (key == entry.key) return &entry;
  }
  return nullptr;
}

// Draws in the current text colour. The blank middle row also wipes the program name that
// ShowSplash writes inside the box.
void DrawSplashBox(TextConsole& text) {
  WriteAt(text, 14, 10, "┌" + Repeat("─", 46) + "┐");
  WriteAt(text, 14, 11, "│" + std::string(46, ' ') + "│");
  WriteAt(text, 14, 12, "└" + Repeat("─", 46) + "┘");
}

void PauseBehindPrompt(Program& p) {
  // The prompt starts at column 28 and has 21 characters, so column 49 is the cell right behind
  // it.
  p.pc.text.GotoXY(49, 24);
  p.pc.clock.Delay(30);
}

void ShowExitScreen(Program& p) {
  TextConsole& text = p.pc.text;
  text.TextColor(colour::kWhite);
  text.TextBackground(colour::kBlack);
  text.ClearScreen();
  text.TextColor(colour::kBlink + colour::kWhite);
  text.WriteLine("Quadrix  V-3.0 von Tervanko");
  // White without the blink bit, so only the line above blinks.
  text.TextColor(colour::kWhite);
  text.LineBreak();
  text.WriteLine("au revoir.....");
  text.LineBreak();
}

}  // namespace

void ShowTitleAnimation(Program& p) {
  TextConsole& text = p.pc.text;
  text.TextBackground(colour::kBlack);
  text.TextColor(colour::kBlack);
  text.ClearScreen();
  text.TextColor(colour::kDarkGrey);
  // The odd rows from 1 to 25 get the grey word, which leaves row 12 free for the moving one.
  for (int row = 1; row <= 25; row += 2) WriteAt(text, 35, row, "Analysis ");
  // The word slides left from column 58 to 35 in 24 steps of 100 ms. Its trailing blank erases the
  // last letter of the previous step: at column 57 the blank lands on column 65, where the "s"
  // stood before.
  for (int column = 58; column >= 35; --column) {
    text.TextColor(colour::kLightCyan);
    WriteAt(text, column, 12, "Analysis ");
    text.TextColor(colour::kBlack);
    text.GotoXY(1, 1);
    p.pc.speaker.Tone(9000);
    p.pc.clock.Delay(50);
    p.pc.speaker.Silence();
    p.pc.clock.Delay(50);
  }
  p.pc.clock.Delay(100);
}

void ShowSplash(Program& p) {
  TextConsole& text = p.pc.text;
  text.TextColor(colour::kBlack);
  text.TextBackground(colour::kBlack);
  text.ClearScreen();
  text.TextColor(colour::kYellow);
  WriteAt(text, 22, 3, "            Tervanko");
  WriteAt(text, 25, 4, "präsentiert das Matheprogramm");
  WriteAt(text, 28, 24, "Press RETURN to start");
  // The test comes last, so one full colour cycle of about 90 ms is shown even if a key is already
  // waiting. KeyPending leaves that key in the queue for the next read.
  do {
    text.TextColor(colour::kLightRed);
    DrawSplashBox(text);
    PauseBehindPrompt(p);
    text.TextColor(colour::kLightCyan);
    WriteAt(text, 26, 11, "Quadrix Version 3.0");
    PauseBehindPrompt(p);
    // Redrawn while light cyan is still set, so the frame changes from red to cyan and the old
    // name is cleared before the yellow one is written.
    DrawSplashBox(text);
    text.TextColor(colour::kYellow);
    WriteAt(text, 26, 11, "Quadrix Version 3.0");
    PauseBehindPrompt(p);
  } while (!p.pc.keyboard.KeyPending());

  text.TextColor(colour::kWhite);
  text.ClearScreen();
  text.GotoXY(1, 12);
  text.WriteLine("WICHTIG: Die Benutzung ist auf eigene Gefahr. Jede Haftung ist ausgeschlossen.");
  p.pc.speaker.Tone(440);
  p.pc.clock.Delay(1000);
  p.pc.speaker.Silence();
  WaitForSpace(p);
}

namespace {

void DrawMainMenu(Program& p) {
  TextConsole& text = p.pc.text;
  // Clears in the colours the caller has set, so RunMainMenu chooses white on black before
  // calling.
  text.ClearScreen();
  text.TextColor(colour::kBlink + colour::kWhite);
  text.Write(std::string(29, ' ') + "Für alle, die gern rechnen");
  text.TextColor(colour::kYellow);
  WriteAt(text, 24, 3, "Analysis: Quadrix  Version 3.0");

  const std::string emptyRow = " │" + std::string(37, ' ') + "│" + std::string(37, ' ') + "│ ";
  // The frame rows are 79 cells wide. With 80, writing would wrap by itself and WriteLine's own
  // line break would then leave an empty row between them.
  const std::array<std::string, 11> box = {
      " ┌" + Repeat("─", 37) + "┬" + Repeat("─", 37) + "┐ ",
      " │ > 1 <  Differentialrechnung ^3      │       > 2 <  Integralrechnung ^5    │ ",
      emptyRow,
      " │ > 3 <  n-ten Fakultät               │       > 4 <  Newton-Verfahren ^5    │ ",
      emptyRow,
      " │ > 5 <  Trigonometrie                │       > 6 <  ausgefallende Graphen  │ ",
      emptyRow,
      " │ > 7 <  SIGNUM - Funktion            │       > 8 <  Komplexe Zahlen        │ ",
      " │" + std::string(37, ' ') + "├" + Repeat("─", 37) + "┤ ",
      " │ > 9 <  Animation in der Koordinate  │       > 0 <  Ende                   │ ",
      " └" + Repeat("─", 37) + "┴" + Repeat("─", 37) + "┘ ",
  };
  text.TextColor(colour::kWhite);
  text.TextBackground(colour::kBlue);
  text.GotoXY(1, 5);
  // Eleven rows from row 5 fill rows 5 to 15, and row 16 stays free for the input prompt.
  for (const std::string& row : box) text.WriteLine(row);

  text.TextBackground(colour::kBlack);
  text.TextColor(colour::kLightGrey);
  text.GotoXY(2, 23);
  text.WriteLine("     Programm benötigt Co-Prozessor und eine Grafikauflösung 640*480");
  text.GotoXY(1, 24);
  text.WriteLine("       Der Fehler beim Zeichnen ist ab dieser Version 3.0  behoben");
  text.TextColor(colour::kYellow);
  text.GotoXY(1, 25);
  // Written without a line break, which on the last row would scroll the menu up by one row.
  text.Write("  Mathematik zum Ausprobieren - Kurven, Zahlen und Bilder am PC");
  text.TextColor(colour::kWhite);
}

}  // namespace

int RunMainMenu(Program& p) {
  TextConsole& text = p.pc.text;
  p.pc.SetTextMode();
  ShowTitleAnimation(p);
  ShowSplash(p);
  for (;;) {
    // Set again on every pass, since a topic or the menu drawing may have left other colours.
    text.TextBackground(colour::kBlack);
    text.TextColor(colour::kWhite);
    DrawMainMenu(p);
    WriteAt(text, 1, 16, "Bitte die gewünschte Nummer eingeben ---->");
    // The prompt has 42 characters, so column 43 is where the answer is expected.
    text.GotoXY(43, 16);
    const std::uint8_t key = p.pc.keyboard.ReadKey();
    if (key == '0' || key == kEscape) break;
    if (const MenuEntry* entry = EntryOf(key)) {
      // Runs the topic to its end; the loop then redraws the whole menu.
      entry->topic(p);
      continue;
    }
    ErrorBeep(p);
    text.TextColor(colour::kLightCyan);
    WriteAt(text, 33, 20, "E R R O R");
    // Puts the cursor back at the input position while the message stands.
    text.GotoXY(43, 16);
    // The message stays for 150 ms, then the next pass clears the screen and asks again.
    p.pc.clock.Delay(150);
    text.TextColor(colour::kWhite);
  }
  ShowExitScreen(p);
  return 0;
}

}  // namespace quadrix

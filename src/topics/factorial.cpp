// SPDX-License-Identifier: GPL-3.0-or-later
// Topic 3: n! for n from 0 to 1754, beside Stirling's approximation.

#include "topics/factorial.h"

#include <cmath>
#include <string>

#include "numbers/real_constants.h"
#include "platform/pc_colours.h"
#include "shell/console_helpers.h"
#include "shell/format_real.h"

namespace quadrix {
namespace {

constexpr Real80 kEuler = 0xA.DF85458A2BB4A9Bp-2L;  // the Real80 nearest e
constexpr Real80 kLargest = 1754.0L;                          // 1755! leaves the Real80 range

void DrawFactorialForm(TextConsole& text) {
  const std::string divider = "      ╟" + Repeat("─", 64) + "╢";
  const std::string empty = "      ║" + std::string(64, ' ') + "║";
  text.ClearScreen();
  text.LineBreak();
  text.WriteLine("             Funktion zur Berechnung der n-ten Fakultät (n!)");
  text.WriteLine(std::string(13, ' ') + std::string(47, '-'));
  text.WriteLine("           n muß eine ganze positive Zahl von 0 bis 1754 sein.");
  text.LineBreak();
  text.WriteLine("      ╔" + Repeat("═", 64) + "╗");
  text.WriteLine("      ║ Eingabe von n  (0-1754) :                                      ║");
  // Each pass adds a divider and two blank rows, so the sections' text rows are 9 and 10, 12 and
  // 13, and 15 and 16. FactorialModule writes to these rows by number, and its input cursor goes
  // to row 7.
  for (int section = 0; section < 3; ++section) {
    text.WriteLine(divider);
    text.WriteLine(empty);
    text.WriteLine(empty);
  }
  text.WriteLine("      ╚" + Repeat("═", 64) + "╝");
}

// (x/e)^x · √(2πx) as a running product: one factor x/e for each whole
// number from 1 up to the first that is not below x.
Real80 StirlingApproximation(Real80 x) {
  // The first factor is set before the loop, so x = 5 multiplies four more times for k = 1 to 4,
  // five factors in all. For x = 0 the loop is skipped and the product is 0.
  const Real80 e = kEuler;
  Real80 value = x / e;
  for (Real80 k = 1; x > k; k = k + 1) value = (x / e) * value;
  return Sqrt(kTwoPi * x) * value;
}

}  // namespace

void FactorialModule(TopicState& p) {
  TextConsole& text = p.pc.text;
  Real80 nEntered = 0;
  for (;;) {
    // Drawing the form again on every attempt clears a rejected entry off the screen.
    DrawFactorialForm(text);
    text.GotoXY(35, 7);
    nEntered = ReadReal(p);
    // A NAN fails both comparisons and is asked for again.
    if (nEntered >= 0 && nEntered <= kLargest) break;
    ErrorBeep(p);
  }

  // The range check must come first: it keeps the rounded value within 0 to 1754, which fits the
  // 16-bit integer.
  const auto nWhole = static_cast<std::int16_t>(RoundHalfEven(nEntered));
  Real80 factorialValue = 1;
  // For n = 0 the loop does not run and leaves 0! = 1; n = 4 gives 1, 2, 6, 24.
  for (std::int16_t k = 1; k <= nWhole; ++k) factorialValue = k * factorialValue;
  const Real80 stirlingValue = StirlingApproximation(nEntered);

  text.TextColor(colour::kYellow);
  text.GotoXY(9, 9);
  text.Write("Die Fakultät von ");
  text.WriteInteger(nWhole);
  text.Write(" beträgt");
  text.GotoXY(9, 10);
  WriteReal(p, factorialValue);
  text.GotoXY(9, 12);
  text.Write("Annäherung durch die Stirlingsche Formel beträgt");
  text.GotoXY(9, 13);
  WriteReal(p, stirlingValue);
  text.GotoXY(9, 15);
  text.Write("Die Abweichung der Fakultätswerte beträgt");
  text.GotoXY(9, 16);
  // For n = 1 this is 1 − 0.9221, about 0.0779; for n = 0 it is 1 − 0.
  WriteReal(p, factorialValue - stirlingValue);

  text.GotoXY(32, 25);
  WaitForSpace(p);
  text.TextBackground(colour::kBlack);
  text.TextColor(colour::kWhite);
}

}  // namespace quadrix

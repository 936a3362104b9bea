// SPDX-License-Identifier: GPL-3.0-or-later
// Topic 2: the definite integral of the quintic
// f(x) = ax⁵ + bx⁴ + cx³ + dx² + ex + f from i1 to i2, by its antiderivative,
// then the plot of f with both bounds marked on the x axis.

#include "topics/integral.h"

#include <string>

#include "graphics/plotter.h"
#include "platform/pc_colours.h"
#include "shell/console_helpers.h"
#include "shell/format_real.h"
#include "topics/precision_prompt.h"

namespace quadrix {
namespace {

// The form is written in the colours the menu hands over (white on black).
void DrawIntegralForm(TextConsole& text) {
  const std::string divider = " ╟" + Repeat("─", 74) + "╢";
  const std::string empty = " ║" + std::string(74, ' ') + "║";
  text.ClearScreen();
  text.WriteLine(" ╔" + Repeat("═", 74) + "╗");
  text.WriteLine(" ║       Integralwert von i1 nach i2 zwischen  f und der x-Achse            ║");
  text.WriteLine(" ║         Ganzrationale Funktion 5ten Grades f mit der Form:               ║");
  text.WriteLine(divider);
  text.WriteLine(" ║              f(x) = ax^5 + bx^4 + cx^3 + dx^2 + ex + f                   ║");
  text.WriteLine(divider);
  for (int row = 7; row <= 12; ++row) text.WriteLine(empty);
  text.WriteLine(divider);  // 13
  text.WriteLine(empty);    // 14: the function row
  text.WriteLine(divider);  // 15
  text.WriteLine(empty);    // 16: i1
  text.WriteLine(empty);    // 17: i2
  text.WriteLine(divider);  // 18
  text.WriteLine(empty);    // 19: the result
  text.WriteLine(divider);  // 20
  text.WriteLine(empty);    // 21: the precision prompt
  text.WriteLine(" ╚" + Repeat("═", 74) + "╝");

  // The letters of the template and of the title stand out in yellow.
  text.TextColor(colour::kYellow);
  WriteAt(text, 24, 5, "a");
  WriteAt(text, 31, 5, "b");
  WriteAt(text, 38, 5, "c");
  WriteAt(text, 45, 5, "d");
  WriteAt(text, 52, 5, "e");
  WriteAt(text, 57, 5, "f");
  WriteAt(text, 27, 2, "i1");
  WriteAt(text, 35, 2, "i2");
  text.TextColor(colour::kWhite);
}

// The function row; the last joining text is "x +", so the constant follows
// the plus sign directly.
void WriteQuinticRow(TopicState& p) {
  const Coefficients& k = p.coef;
  TextConsole& text = p.pc.text;
  WriteAt(text, 3, 14, " f(x) = ");
  WriteTerms(p, {{k.coefA, "x^5 + "}, {k.coefB, "x^4 + "}, {k.coefC, "x^3 + "}, {k.coefD, "x^2 + "},
                 {k.coefE, "x +"}, {k.coefF, ""}});
}

// F(x) = x⁶·(a/6) + x⁵·(b/5) + x⁴·(c/4) + x³·(d/3) + x²·(e/2) + x·f, each
// power a left-to-right product, the terms added from the highest down.
Real80 QuinticAntiderivative(const Coefficients& k, Real80 x) {
  return ((((x * x * x * x * x * x * (k.coefA / 6.0L) + x * x * x * x * x * (k.coefB / 5.0L)) +
            x * x * x * x * (k.coefC / 4.0L)) +
           x * x * x * (k.coefD / 3.0L)) +
          x * x * (k.coefE / 2.0L)) +
         x * k.coefF;
}

}  // namespace

void IntegralModule(TopicState& p) {
  TextConsole& text = p.pc.text;
  p.plot.showBounds = 1;
  DrawIntegralForm(text);

  p.coef.coefA = ReadRealAt(p, 3, 7, " Eingabe von Koeffizient a: ");
  p.coef.coefB = ReadRealAt(p, 3, 8, " Eingabe von Koeffizient b: ");
  p.coef.coefC = ReadRealAt(p, 3, 9, " Eingabe von Koeffizient c: ");
  p.coef.coefD = ReadRealAt(p, 3, 10, " Eingabe von Koeffizient d: ");
  p.coef.coefE = ReadRealAt(p, 3, 11, " Eingabe von Koeffizient e: ");
  p.coef.coefF = ReadRealAt(p, 3, 12, " Eingabe von Parameter   f: ");
  WriteQuinticRow(p);
  p.plot.boundLow = ReadRealAt(p, 3, 16, " Eingabe von Integralanfangswert i1: ");
  p.plot.boundHigh = ReadRealAt(p, 3, 17, " Eingabe von Integralendwert     i2: ");

  // The signed integral: the bounds are taken as entered, in either order.
  const Real80 upper = QuinticAntiderivative(p.coef, p.plot.boundHigh);
  const Real80 lower = QuinticAntiderivative(p.coef, p.plot.boundLow);
  const Real80 integralValue = upper - lower;

  text.TextColor(colour::kYellow);
  WriteAt(text, 3, 19, " Das Integral von ");
  WriteReal(p, p.plot.boundLow);
  text.Write(" nach ");
  WriteReal(p, p.plot.boundHigh);
  text.Write(" beträgt: ");
  WriteReal(p, integralValue);
  text.TextColor(colour::kWhite);
  WaitForSpace(p);

  ReadPrecisionKey(p, 3, 21, "Eingabe der Genauigkeit für das Zeichnen (0-9):", WrongPrecisionKey::kBeep);
  p.plot.polyCoef = QuinticPlotCoefficients(p.coef);
  PlotFunction(p);
  p.plot.showBounds = 0;
}

}  // namespace quadrix

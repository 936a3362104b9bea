// SPDX-License-Identifier: GPL-3.0-or-later
// Topic 1: the cubic f(x) = ax³ + bx² + cx + d. Reads the four coefficients
// on a framed form, runs the analysis that fits the degree, then plots f.

#include "topics/differential.h"

#include <string>

#include "graphics/plotter.h"
#include "platform/pc_colours.h"
#include "shell/console_helpers.h"
#include "topics/cubic_analysis.h"
#include "topics/precision_prompt.h"
#include "topics/quadratic_linear_analysis.h"

namespace quadrix {
namespace {

// The form is written in the colours the menu hands over (white on black).
void DrawDifferentialForm(TextConsole& text) {
  const std::string divider = "      ╟" + Repeat("─", 67) + "╢";
  const std::string empty = "      ║" + std::string(67, ' ') + "║";
  text.ClearScreen();
  text.WriteLine("      ╔" + Repeat("═", 67) + "╗");
  text.WriteLine("      ║    Differentialrechnung von ganzrationalen Funktion 3ten Grades   ║");
  text.WriteLine("      ║    " + std::string(60, '*') + "   ║");
  text.WriteLine(divider);
  text.WriteLine("      ║                    f(x) = ax^3 + bx^2 + cx +d                     ║");
  text.WriteLine(divider);
  text.WriteLine(empty);
  text.WriteLine(empty);
  text.WriteLine(divider);
  for (int row = 10; row <= 14; ++row) text.WriteLine(empty);
  text.WriteLine("      ╚" + Repeat("═", 67) + "╝");

  // The coefficient letters of the template stand out in yellow.
  text.TextColor(colour::kYellow);
  WriteAt(text, 35, 5, "a");
  WriteAt(text, 42, 5, "b");
  WriteAt(text, 49, 5, "c");
  WriteAt(text, 53, 5, "d");
  text.TextColor(colour::kWhite);
}

}  // namespace

void DifferentialModule(TopicState& p) {
  TextConsole& text = p.pc.text;
  DrawDifferentialForm(text);

  p.coef.coefA = ReadRealAt(p, 9, 7, "Eingabe von Koeffizient a: ");
  p.coef.coefB = ReadRealAt(p, 9, 8, "Eingabe von Koeffizient b: ");
  p.coef.coefC = ReadRealAt(p, 42, 7, " Eingabe von Koeffizient c: ");
  p.coef.coefD = ReadRealAt(p, 42, 8, " Eingabe von Parameter   d: ");

  // Exact comparisons: −0 counts as zero.
  if (p.coef.coefA != 0.0L) {
    AnalyzeCubic(p);
  } else if (p.coef.coefB != 0.0L) {
    AnalyzeQuadratic(p);
  } else {
    AnalyzeLinear(p);
  }

  ReadPrecisionKey(p, 11, 21, "Eingabe der Genauigkeit für das Zeichnen (0-9):", WrongPrecisionKey::kBeep);
  p.plot.polyCoef[5] = 0.0L;
  p.plot.polyCoef[4] = 0.0L;
  p.plot.polyCoef[3] = p.coef.coefA;
  p.plot.polyCoef[2] = p.coef.coefB;
  p.plot.polyCoef[1] = p.coef.coefC;
  p.plot.polyCoef[0] = p.coef.coefD;
  PlotFunction(p);
}

}  // namespace quadrix

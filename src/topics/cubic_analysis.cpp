// SPDX-License-Identifier: GPL-3.0-or-later
// The cubic case: extreme points from the zeros of f'(x) = 3ax² + 2bx + c,
// the inflection point from the zero of f''(x) = 6ax + 2b.
//
// Every value is computed in Real80 in the order written below; coefficients
// large enough to leave the Real80 range give INF or NAN on the screen.

#include <cmath>

#include "platform/pc_colours.h"
#include "shell/console_helpers.h"
#include "shell/format_real.h"
#include "topics/cubic_analysis.h"

namespace quadrix {
namespace {

Real80 EvaluateCubic(const Coefficients& k, Real80 x) {
  return ((k.coefA * x * x * x + k.coefB * x * x) + k.coefC * x) + k.coefD;
}

void WritePoint(TopicState& p, int column, int row, std::string_view label, Real80 x, Real80 y) {
  WriteAt(p.pc.text, column, row, label);
  p.pc.text.Write("(");
  WriteTerms(p, {{x, "/"}, {y, ")"}});
}

void WriteCubicLine(TopicState& p) {
  const Coefficients& k = p.coef;
  WriteAt(p.pc.text, 16, 10, "f(x) = ");
  WriteTerms(p, {{k.coefA, "x^3 + "}, {k.coefB, "x^2 + "}, {k.coefC, "x + "}, {k.coefD, ""}});
}

}  // namespace

void AnalyzeCubic(TopicState& p) {
  TextConsole& text = p.pc.text;
  const Real80 a = p.coef.coefA, b = p.coef.coefB, c = p.coef.coefC, d = p.coef.coefD;

  const Real80 extremeRadicand = (b * b) / ((a * 9.0L) * a) - c / (a * 3.0L);

  text.TextColor(colour::kYellow);
  WriteAt(text, 9, 16, "Wenn Extrempunkt und Wendepunkt übereinstimmen ==> Sattelpunkt");

  const Real80 inflectionX = (-b) / (a * 3.0L);
  const Real80 inflectionY = EvaluateCubic(p.coef, inflectionX);
  // A NAN radicand (coefficients beyond the Real80 range) takes this branch
  // too, so that the points show as NAN rather than claim there are none.
  if (!(extremeRadicand < 0.0L)) {
    const Real80 extremeX1 = (-b) / (a * 3.0L) + Sqrt(extremeRadicand);
    const Real80 extremeX2 = (-b) / (a * 3.0L) - Sqrt(extremeRadicand);
    const Real80 extremeY1 = EvaluateCubic(p.coef, extremeX1);
    const Real80 extremeY2 = EvaluateCubic(p.coef, extremeX2);
    WriteCubicLine(p);
    WritePoint(p, 9, 12, "Extrempunkt 1: ", extremeX1, extremeY1);
    WritePoint(p, 43, 12, "Extrempunkt 2: ", extremeX2, extremeY2);
    WritePoint(p, 9, 14, "Wendepunkt: ", inflectionX, inflectionY);
    WriteAt(text, 43, 14, "y-Achsenabschnit bei: ");
    WriteReal(p, d);
  } else {
    WriteCubicLine(p);
    WriteAt(text, 26, 12, "Graph hat keine Extrempunkte");
    WritePoint(p, 9, 14, "Wendepunkt: ", inflectionX, inflectionY);
    WriteAt(text, 43, 14, "y-Achsenabschnitt bei: ");
    WriteReal(p, d);
  }
  text.TextColor(colour::kWhite);
}

}  // namespace quadrix

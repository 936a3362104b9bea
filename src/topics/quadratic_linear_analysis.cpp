// SPDX-License-Identifier: GPL-3.0-or-later
// The differential topic's cases below degree three: the parabola
// bx² + cx + d (its leading coefficient stays in coefB) and the line cx + d.

#include <cmath>

#include "platform/pc_colours.h"
#include "shell/console_helpers.h"
#include "shell/format_real.h"
#include "topics/quadratic_linear_analysis.h"

namespace quadrix {

void AnalyzeQuadratic(TopicState& p) {
  TextConsole& text = p.pc.text;
  const Real80 b = p.coef.coefB, c = p.coef.coefC, d = p.coef.coefD;

  text.TextColor(colour::kYellow);
  WriteAt(text, 9, 10, "Quadratische Funktion der Form: f(x) = ");
  WriteTerms(p, {{b, "x² + "}, {c, "x + "}, {d, ""}});

  const Real80 rootRadicand = ((c / b) / 2.0L) * ((c / b) / 2.0L) - d / b;
  // A NAN radicand (coefficients beyond the Real80 range) shows NAN roots
  // rather than claim there are none.
  if (!(rootRadicand < 0.0L)) {
    const Real80 root1 = (-c) / (b * 2.0L) + Sqrt(rootRadicand);
    const Real80 root2 = (-c) / (b * 2.0L) - Sqrt(rootRadicand);
    WriteAt(text, 9, 12, "Nullstelle 1 liegt bei: ");
    WriteReal(p, root1);
    WriteAt(text, 43, 12, "Nullstelle 2 liegt bei: ");
    WriteReal(p, root2);
  } else {
    WriteAt(text, 27, 12, "Es gibt keine Nullstelle.");
  }

  const Real80 vertexX = (-c) / (b * 2.0L);
  const Real80 vertexY = (b * vertexX * vertexX + c * vertexX) + d;
  WriteAt(text, 9, 14, "Scheitelpunkt : (");
  WriteTerms(p, {{vertexX, "/"}, {vertexY, ")"}});
  WriteAt(text, 43, 14, "y-Achsenabschnitt bei: ");
  WriteReal(p, d);
  text.TextColor(colour::kWhite);
}

void AnalyzeLinear(TopicState& p) {
  TextConsole& text = p.pc.text;
  const Real80 c = p.coef.coefC, d = p.coef.coefD;

  text.TextColor(colour::kYellow);
  WriteAt(text, 15, 10, " Lineare Funktion mit der Form: f(x) = ");
  WriteTerms(p, {{c, "x + "}, {d, ""}});
  if (c == 0.0L) {
    WriteAt(text, 16, 13, " Gerade verläuft parallel zur x-Achse bei x= ");
    WriteReal(p, d);
  } else {
    WriteAt(text, 25, 13, " Nullstelle liegt bei: ");
    WriteReal(p, (-d) / c);
  }
  text.TextColor(colour::kWhite);
}

}  // namespace quadrix

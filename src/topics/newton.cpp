// SPDX-License-Identifier: GPL-3.0-or-later
// Topic 4: Newton's method x(n+1) = x(n) − f(x(n)) / f'(x(n)) for a root of
// the quintic f(x) = ax⁵ + bx⁴ + cx³ + dx² + ex + f. After the plot, every
// step is one row of a table and waits for Enter; a page holds 13 rows, and
// after four full pages (52 steps) without convergence the topic gives up.
//
// A step with a value that is not a finite number (f' = 0 at xn makes xNext
// infinite or NAN; huge coefficients or iterates overflow f or f') is shown
// as it stands and ends the iteration on the failure screen: there is
// nothing to iterate from. An infinite f' would otherwise give a step of 0
// and report a root where there is none.

#include "topics/newton.h"

#include <cmath>
#include <string>

#include "graphics/plotter.h"
#include "platform/pc_colours.h"
#include "shell/console_helpers.h"
#include "shell/format_real.h"
#include "topics/precision_prompt.h"

namespace quadrix {
namespace {

constexpr int kFirstTableRow = 10;
constexpr int kFullPageRow = 23;   // tableRow after the 13th row of a page
constexpr int kLastPage = 4;       // 4 pages of 13 rows: 52 steps at most
constexpr Real80 kTolerance = 0xD.1B71758E219652Cp-17L;  // the Real80 nearest 0.0001
constexpr int kDecimals = 10;

enum class NewtonOutcome { kConverged, kNotFound };

void DrawNewtonForm(TextConsole& text) {
  text.ClearScreen();
  text.WriteLine(" Newton-Verfahren zur Berechnung einer Nullstelle 5ten Grades ");
  text.WriteLine(" " + std::string(60, '*') + " ");
  text.LineBreak();
  text.WriteLine(" f(x) = ax^5 + bx^4 + cx^3 + dx^2 + ex + f");
  text.TextColor(colour::kYellow);
  WriteAt(text, 9, 4, "a");
  WriteAt(text, 16, 4, "b");
  WriteAt(text, 23, 4, "c");
  WriteAt(text, 30, 4, "d");
  WriteAt(text, 37, 4, "e");
  WriteAt(text, 42, 4, "f");
  text.TextColor(colour::kWhite);
}

// Each prompt stands where the previous entry's Enter left the cursor.
void ReadNewtonEntries(TopicState& p) {
  p.pc.text.GotoXY(1, 6);
  p.coef.coefA = ReadRealAfter(p, " Eingabe von Parameter a: ");
  p.coef.coefB = ReadRealAfter(p, " Eingabe von Parameter b: ");
  p.coef.coefC = ReadRealAfter(p, " Eingabe von Parameter c: ");
  p.coef.coefD = ReadRealAfter(p, " Eingabe von Parameter d: ");
  p.coef.coefE = ReadRealAfter(p, " Eingabe von Parameter e: ");
  p.coef.coefF = ReadRealAfter(p, " Eingabe von Parameter f: ");
  p.newton.xn = ReadRealAfter(p, " Geben Sie den Startwert ein :");
}

void PlotQuintic(TopicState& p) {
  ReadPrecisionKey(p, 1, 13, " Eingabe für die Genauigkeit für das Zeichnen (0-9):", WrongPrecisionKey::kIgnore);
  p.plot.polyCoef = QuinticPlotCoefficients(p.coef);
  PlotFunction(p);
}

// f and f' on the first two rows; a line longer than 68 characters is
// overwritten by its label from column 69. Closing the graphics screen
// leaves the console's default colours, so white on black is set again.
void DrawFormulaScreen(TopicState& p) {
  TextConsole& text = p.pc.text;
  const Coefficients& k = p.coef;
  text.TextBackground(colour::kBlack);
  text.TextColor(colour::kWhite);
  text.ClearScreen();
  text.Write("  f (x) = ");
  WriteTerms(p, {{k.coefA, "x^5 + "}, {k.coefB, "x^4 +"}, {k.coefC, "x^3 + "}, {k.coefD, "x^2 + "},
                 {k.coefE, "x + "}, {k.coefF, ""}});
  text.LineBreak();
  text.Write("  f'(x) = ");
  WriteTerms(p, {{5.0L * k.coefA, "x^4 + "}, {4.0L * k.coefB, "x^3 + "}, {3.0L * k.coefC, "x^2 + "},
                 {2.0L * k.coefD, "x + "}, {k.coefE, ""}});
  text.LineBreak();
  WriteAt(text, 69, 1, "- Normalform");
  WriteAt(text, 69, 2, "- Ableitung");
}

void DrawTableHead(TextConsole& text) {
  text.GotoXY(1, 6);
  text.WriteLine("   Annäherung der Nullstelle bis 4 Stellen hinter dem Komma ");
  text.WriteLine("  ┌" + Repeat("─", 17) + "┬" + Repeat("─", 19) + "┬" + Repeat("─", 20) + "┐");
  text.WriteLine("  │ Startwert       │   f'(xn)          │      f(x)          │");
  text.WriteLine("  ├" + Repeat("─", 17) + "┼" + Repeat("─", 19) + "┼" + Repeat("─", 20) + "┤");
}

void WriteRule(TextConsole& text, int column, int row) {
  text.TextColor(colour::kWhite);
  WriteAt(text, column, row, "│");
}

void WriteTableNumber(TopicState& p, int column, int row, Real80 value) {
  p.pc.text.TextColor(colour::kYellow);
  p.pc.text.GotoXY(column, row);
  WriteReal(p, value, kDecimals);
}

// One row: xn, f'(xn), f(xn). A long number runs on to the right and the
// rule written after it covers the character in the rule's column.
void WriteTableRow(TopicState& p) {
  TextConsole& text = p.pc.text;
  const NewtonRegisters& r = p.newton;
  WriteRule(text, 3, r.tableRow);
  WriteTableNumber(p, 4, r.tableRow, r.xn);
  WriteRule(text, 21, r.tableRow);
  WriteTableNumber(p, 22, r.tableRow, r.dfxn);
  WriteRule(text, 41, r.tableRow);
  WriteTableNumber(p, 42, r.tableRow, r.fxn);
  WriteRule(text, 62, r.tableRow);
}

// f and f' at xn, each term a left-to-right product, the terms added from
// left to right.
void EvaluateAtXn(TopicState& p) {
  const Coefficients& k = p.coef;
  NewtonRegisters& r = p.newton;
  const Real80 x = r.xn;
  r.fxn = k.coefA * x * x * x * x * x + k.coefB * x * x * x * x + k.coefC * x * x * x + k.coefD * x * x +
          k.coefE * x + k.coefF;
  r.dfxn = (k.coefA * 5.0L) * x * x * x * x + (k.coefB * 4.0L) * x * x * x + (k.coefC * 3.0L) * x * x +
           (k.coefD * 2.0L) * x + k.coefE;
}

// Counts one more full table page and blanks screen rows 10 to 22 (67 blanks
// each). Leaves tableRow as it is; the caller starts the next page at row 10.
void ClearNewtonPage(TopicState& p) {
  TextConsole& text = p.pc.text;
  p.newton.pageCount = static_cast<std::int16_t>(p.newton.pageCount + 1);
  for (int row = kFirstTableRow; row < kFullPageRow; ++row) {
    text.GotoXY(1, row);
    text.WriteLine(std::string(67, ' '));
  }
}

NewtonOutcome Iterate(TopicState& p) {
  NewtonRegisters& r = p.newton;
  r.tableRow = kFirstTableRow;
  r.xNext = r.xn;
  r.pageCount = 0;
  for (;;) {
    r.xn = r.xNext;
    EvaluateAtXn(p);
    r.xNext = r.xn - r.fxn / r.dfxn;
    WriteTableRow(p);
    r.tableRow = static_cast<std::int16_t>(r.tableRow + 1);

    p.pc.text.TextColor(colour::kWhite);
    WriteAt(p.pc.text, 70, 20, "RETURN");
    ReadLine(p);  // an Enter pause: whatever was typed is dropped

    if (!IsFinite(r.fxn) || !IsFinite(r.dfxn) || !IsFinite(r.xNext)) {
      return NewtonOutcome::kNotFound;
    }
    const bool converged = Fabs(r.xNext - r.xn) < kTolerance;
    if (converged || r.tableRow == kFullPageRow) {
      if (r.tableRow == kFullPageRow) ClearNewtonPage(p);
      r.tableRow = kFirstTableRow;
      if (converged) return NewtonOutcome::kConverged;
      if (r.pageCount == kLastPage) return NewtonOutcome::kNotFound;
    }
  }
}

void ShowOutcome(TopicState& p, NewtonOutcome outcome) {
  TextConsole& text = p.pc.text;
  text.TextColor(colour::kWhite);
  if (outcome == NewtonOutcome::kConverged) {
    WriteAt(text, 70, 20, "      ");
    WriteAt(text, 10, 23, "Nullstelle liegt bei : ");
    WriteReal(p, p.newton.xNext, kDecimals);
    text.LineBreak();
  } else {
    text.ClearScreen();
    text.WriteLine(" Nullstelle nicht gefunden oder es gibt keine.");
    text.WriteLine(" Wähle evtl. genaueren Startwert");
  }
}

}  // namespace

void NewtonModule(TopicState& p) {
  DrawNewtonForm(p.pc.text);
  ReadNewtonEntries(p);
  PlotQuintic(p);
  DrawFormulaScreen(p);
  DrawTableHead(p.pc.text);
  ShowOutcome(p, Iterate(p));
  WaitForSpace(p);
}

}  // namespace quadrix

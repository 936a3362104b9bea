// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/common/picture_description.h"

#include "frontends/common/plotted_curve.h"
#include "frontends/common/screen_reading.h"
#include "graphics/plot_point.h"
#include "shell/format_real.h"

namespace quadrix {
namespace {

// Tells the picture on the graphics screen as German sentences. DescribePicture asks KindOfPicture
// what is shown and passes the list of lines to the matching describer, which appends to it. Facts
// about a plot are worked out by PlottedCurve, while the pointers and the circle come straight
// from the program's state. Coordinates go through ScreenNumber, so they read with two decimals
// throughout.
std::string Point(Real80 x, Real80 y) { return "(" + ScreenNumber(x) + "|" + ScreenNumber(y) + ")"; }

// The function frame's pixel as a point of its coordinates.
Real80 FrameX(int column) { return Real80(column - 300) / plot_point::kPixelsPerX; }
// Rows count downwards while y grows upwards, hence the reversed subtraction: row 200 is y = 0,
// and row 100 lies 100 / kPixelsPerY above it.
Real80 FrameY(int row) { return Real80(200 - row) / plot_point::kPixelsPerY; }

void DescribePlot(const Program& program, std::vector<std::string>& lines) {
  const PlottedCurve curve(program.plot);
  lines.push_back(curve.Formula());
  lines.push_back("Gezeichnet für x von " + ScreenNumber(PlottedCurve::XOfColumn(PlottedCurve::kFirstColumn)) +
                  " bis " + ScreenNumber(PlottedCurve::XOfColumn(PlottedCurve::kLastColumn)) +
                  ", das Bild zeigt y von -19.95 bis 19.85.");
  // Marks returns nothing for a constant curve, so this one sentence replaces the whole list,
  // including the remark about a missing zero.
  if (curve.IsConstant()) {
    lines.push_back("Gerade parallel zur x-Achse bei y = " + ScreenNumber(curve.At(0)) + ".");
  } else {
    const std::vector<CurveMark> marks = curve.Marks();
    // Remembers whether any mark was a zero, since a curve may have high or low points and still
    // need the sentence that it has none.
    bool zero = false;
    for (const CurveMark& m : marks) {
      zero = zero || m.kind == MarkKind::kZero;
      lines.push_back(m.kind == MarkKind::kZero ? std::string("Nullstelle bei x = ") + ScreenNumber(m.x) + "."
                                                : std::string(MarkName(m.kind)) + " " + Point(m.x, m.y) + ".");
    }
    if (!zero) lines.push_back("Keine Nullstelle im gezeichneten Bereich.");
  }
  lines.push_back("Schnittpunkt mit der y-Achse: " + Point(0, curve.At(0)) + ".");

  const Real80 first = PlottedCurve::XOfColumn(PlottedCurve::kFirstColumn);
  // Crossings reports only changes, so a curve that starts hidden needs its starting side told
  // first; a visible start goes without a sentence.
  if (!curve.Visible(first)) {
    lines.push_back(curve.AboveWindow(first) ? "Die Kurve beginnt oberhalb des Bildes."
                                             : "Die Kurve beginnt unterhalb des Bildes.");
  }
  const std::vector<WindowCrossing> crossings = curve.Crossings();
  for (const WindowCrossing& c : crossings) {
    const std::string edge = c.top ? "oben" : "unten";
    lines.push_back(c.entering ? "Bei x = " + ScreenNumber(c.x) + " kommt die Kurve " + edge + " ins Bild."
                               : "Bei x = " + ScreenNumber(c.x) + " verlässt die Kurve das Bild " + edge + ".");
  }
  // Without a crossing the curve keeps the state it has at the first column, so hidden there means
  // hidden in all samples.
  if (crossings.empty() && !curve.Visible(first)) lines.push_back("Die Kurve bleibt außerhalb des Bildes.");

  const PlotState& s = program.plot;
  if (s.showBounds == 1) {
    lines.push_back("Integralgrenzen rot markiert bei x = " + ScreenNumber(s.boundLow) + " und x = " +
                    ScreenNumber(s.boundHigh) + ".");
    lines.push_back("Das Integral von " + ScreenNumber(s.boundLow) + " nach " + ScreenNumber(s.boundHigh) +
                    " beträgt: " + ScreenNumber(IntegralOfPlot(s)));
  }
}

void DescribeComplex(const Program& program, const GraphicsScreen& screen, std::vector<std::string>& lines) {
  const Coefficients& k = program.coef;
  lines.push_back("Zeiger z1 (grün) zur Spitze " + Point(k.coefA, k.coefB) + ".");
  lines.push_back("Zeiger z2 (rot) zur Spitze " + Point(k.coefC, k.coefD) + ".");
  bool result = false;
  // The drawn label shows whether the result pointer is on the screen. The whole text must be "z";
  // a label such as "z1" does not count.
  for (const GraphicsText& t : screen.Texts()) result = result || t.utf8 == "z";
  if (result) lines.push_back("Ergebnis z (gelb) zur Spitze " + Point(program.complex.zReal, program.complex.zImag) + ".");
}

void DescribeAnimation(const Program& program, std::vector<std::string>& lines) {
  const AnimationRegisters& a = program.animation;
  lines.push_back("Kreis um " + Point(FrameX(a.circleX), FrameY(a.circleY)) + ", Radius " +
                  std::to_string(a.circleRadius) + " Bildpunkte.");
}

}  // namespace

// A value that rounds to zero reads as 0.00, whichever side it came from.
std::string ScreenNumber(Real80 value) {
  // The sign is judged after rounding: -0.004 is formatted as -0.00 and loses it, while -0.01
  // keeps it.
  std::string number = FormatReal(value, 2);
  return number == "-0.00" ? "0.00" : number;
}

std::vector<std::string> DescribePicture(const Program& program) {
  const GraphicsScreen& screen = program.pc.graphics;
  std::vector<std::string> lines;
  // In text mode there is no picture to classify, so the list stays empty and KindOfPicture is not
  // asked.
  if (!screen.IsOpen()) return lines;
  switch (KindOfPicture(screen)) {
    case PictureKind::kPlot: DescribePlot(program, lines); break;
    case PictureKind::kSignum:
      // The sentences are fixed because this picture takes no values from the program's state.
      lines.push_back("Gelb: abs x, ein V von der Spitze im Ursprung bis zu den oberen Ecken des Bildes.");
      lines.push_back("Rot: sgn x, links von der y-Achse eine waagerechte Linie unter der x-Achse, rechts eine über ihr.");
      break;
    case PictureKind::kComplex: DescribeComplex(program, screen, lines); break;
    case PictureKind::kAnimation: DescribeAnimation(program, lines); break;
    case PictureKind::kBlank: break;
  }
  return lines;
}

}  // namespace quadrix

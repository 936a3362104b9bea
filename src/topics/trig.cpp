// SPDX-License-Identifier: GPL-3.0-or-later
// Topic 5: sine, cosine, tangent and cotangent of one number, taken once as
// degrees and once as radians, then the curve a·sin x or a·cos x.

#include "topics/trig.h"

#include <cmath>
#include <string>

#include "graphics/plotter.h"
#include "numbers/real_constants.h"
#include "numbers/sine_cosine.h"
#include "platform/pc_colours.h"
#include "shell/console_helpers.h"
#include "shell/format_real.h"

namespace quadrix {
namespace {

constexpr Real80 kFullCircle = 360;
constexpr Real80 kLargeValue = 10000;  // from here on a tangent is shown with 1 decimal
constexpr Real80 kLowestAmplitude = 2;
constexpr Real80 kHighestAmplitude = 10;

constexpr int kDegreeColumn = 18;
constexpr int kRadianColumn = 56;

void DrawTrigForm(TextConsole& text) {
  const std::string thinRule = " ╟" + Repeat("─", 74) + "╢";
  text.TextBackground(colour::kBlack);
  text.TextColor(colour::kWhite);
  text.ClearScreen();
  text.LineBreak();
  text.LineBreak();
  text.WriteLine(std::string(20, ' ') + "Die Winkelfunktionen - Trigonometrie -");
  text.WriteLine(std::string(20, ' ') + std::string(38, '*'));
  text.WriteLine(" ╔" + Repeat("═", 74) + "╗");
  text.WriteLine(" ║ Die Fläche im Einheitskreis (π): 3.1415926535897932384626433832795028... ║");
  text.WriteLine(thinRule);
  text.WriteLine(thinRule);
  text.WriteLine(" ║ Eingabe Winkel in Grad oder Strecke im Bogenmaß:                         ║");
  text.WriteLine(thinRule);
  text.WriteLine(" ╟" + Repeat("─", 74) + "║");
  text.WriteLine(" ║ Die Werte vom Winkel               │ Die Werte vom Bogenmaß              ║");
  text.WriteLine(" ║" + std::string(36, '-') + "│" + std::string(37, '-') + "║");
  text.WriteLine(" ║ Sinuswert    :                     │ Sinuswert    :                      ║");
  text.WriteLine(" ║ Cosinuswert  :                     │ Cosinuswert  :                      ║");
  text.WriteLine(" ║ Tangenswert  :                     │ Tangenswert  :                      ║");
  text.WriteLine(" ║ Cotangenswert:                     │ Cotangenswert:                      ║");
  text.WriteLine(" ╚" + Repeat("═", 74) + "╝");
}

void DrawCurveQuestion(TextConsole& text) {
  text.TextColor(colour::kWhite);
  text.GotoXY(1, 19);
  text.WriteLine("     ┌" + Repeat("─", 66) + "┐");
  text.WriteLine("     │ Soll eine Sinuskurve oder eine Cosinuskurve gezeichnet werden:   │");
  text.WriteLine("     ├" + Repeat("─", 21) + "┬" + Repeat("─", 44) + "┤");
  text.WriteLine("     │                     │ Geben Sie den Wert a ein (2-10) :          │");
  text.WriteLine("     └" + Repeat("─", 21) + "┴" + Repeat("─", 44) + "┘");
  text.TextColor(colour::kYellow);
  WriteAt(text, 18, 20, "S");
  WriteAt(text, 39, 20, "C");
  text.TextColor(colour::kWhite);
}

// Small values with 14 decimals, large ones with 1: a huge tangent near a
// pole would otherwise fill the cell with digits that say nothing.
void WriteTableValue(TopicState& p, Real80 value) {
  WriteReal(p, value, Fabs(value) < kLargeValue ? 14 : 1);
}

// Reads curve keys until one of s, S, c, C; the key is judged code by code,
// so the two codes of an extended key are two rejected keys.
void ChooseCurve(TopicState& p) {
  TextConsole& text = p.pc.text;
  for (;;) {
    text.GotoXY(70, 20);
    p.trig.curveKeyText = static_cast<char>(p.pc.keyboard.ReadKey());
    const char key = p.trig.curveKeyText;
    const bool sine = key == 's' || key == 'S';
    const bool cosine = key == 'c' || key == 'C';
    if (sine || cosine) {
      text.TextColor(colour::kYellow);
      text.GotoXY(70, 20);
      text.WriteCode(static_cast<std::uint8_t>(key));
      p.plot.curveKind = sine ? 1 : 2;
      p.plot.precisionKey = '5';
      text.TextColor(colour::kLightCyan);
      WriteAt(text, 7, 22, sine ? " f(x) = a * sin(x)" : "f(x) = a * cos(x)");
      text.TextColor(colour::kWhite);
      return;
    }
    ErrorBeep(p);
    text.TextColor(colour::kWhite);
    WriteAt(text, 70, 20, "   │     ");
  }
}

// Reads amplitudes until one from 2 to 10, both included; each value read is
// kept in the plot record, a rejected one until the next read.
void ReadAmplitude(TopicState& p) {
  TextConsole& text = p.pc.text;
  for (;;) {
    text.GotoXY(63, 22);
    p.plot.amplitude = ReadReal(p);
    if (!(p.plot.amplitude < kLowestAmplitude || p.plot.amplitude > kHighestAmplitude)) return;
    ErrorBeep(p);
    text.TextColor(colour::kWhite);
    WriteAt(text, 63, 22, "          │    ");
  }
}

}  // namespace

void ShowTrigColumn(TopicState& p, int column, Real80& tangent, Real80& cotangent) {
  TextConsole& text = p.pc.text;
  const Real80 sineValue = p.trig.sineValue;
  const Real80 cosineValue = p.trig.cosineValue;
  text.GotoXY(column, 14);
  WriteReal(p, sineValue, 20);
  text.GotoXY(column, 15);
  WriteReal(p, cosineValue, 20);

  text.GotoXY(column, 16);
  if (cosineValue == 0) {
    text.Write("nicht definiert");
    // There is no fresh tangent to invert; the cotangent is cosine over
    // sine, which is 0 here, rather than anything left from an earlier visit.
    cotangent = 0;
    text.GotoXY(column, 17);
    WriteTableValue(p, cotangent);
    return;
  }
  tangent = sineValue / cosineValue;
  WriteTableValue(p, tangent);

  text.GotoXY(column, 17);
  if (tangent == 0) {
    text.Write("nicht definiert");
    return;
  }
  cotangent = 1 / tangent;
  WriteTableValue(p, cotangent);
}

void TrigModule(TopicState& p) {
  TextConsole& text = p.pc.text;
  TrigRegisters& trig = p.trig;
  DrawTrigForm(text);
  text.GotoXY(54, 9);
  trig.angleInput = ReadReal(p);
  trig.angleRadians = (kTwoPi * trig.angleInput) / kFullCircle;

  text.TextColor(colour::kLightCyan);
  trig.sineValue = Sin(trig.angleRadians);
  trig.cosineValue = Cos(trig.angleRadians);
  ShowTrigColumn(p, kDegreeColumn, trig.tanDegrees, trig.cotDegrees);
  trig.sineValue = Sin(trig.angleInput);
  trig.cosineValue = Cos(trig.angleInput);
  ShowTrigColumn(p, kRadianColumn, trig.tanRadians, trig.cotRadians);

  DrawCurveQuestion(text);
  ChooseCurve(p);
  ReadAmplitude(p);
  PlotFunction(p);

  p.plot.curveKind = 0;
  text.TextColor(colour::kWhite);
  text.TextBackground(colour::kBlack);
}

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
// Topic 8: the four operations on two complex numbers z1 = a + bi and
// z2 = c + di, the result z = e + fi with |z|, and the three numbers drawn as
// vectors on the complex-plane frame when they all fit it.

#include "topics/complex.h"

#include <cmath>
#include <optional>
#include <string>

#include "graphics/frames.h"
#include "graphics/plotter.h"
#include "platform/pc_colours.h"
#include "shell/console_helpers.h"
#include "shell/format_real.h"

namespace quadrix {
namespace {

constexpr Real80 kRealLimit = 25;      // real parts are drawn strictly inside ±25
constexpr Real80 kImagLimit = 30;      // imaginary parts strictly inside ±30
constexpr Real80 kRealScale = 10;      // pixels per unit of the real part
constexpr Real80 kImagScale = 0x8.553F7CED916872Bp+0L;  // 8.333 pixels per unit of the imaginary part
constexpr std::int16_t kOriginX = 300;
constexpr std::int16_t kOriginY = 200;

void DrawComplexForm(TextConsole& text) {
  const std::string rule = " ╟" + Repeat("─", 71) + "╢";
  const std::string empty = " ║" + std::string(71, ' ') + "║";
  text.ClearScreen();  // in the colours the menu leaves: white on black
  text.WriteLine(" ╔" + Repeat("═", 71) + "╗");
  text.WriteLine(" ║                 Complexe Zahl z mit der Form                          ║");
  text.WriteLine(" ║" + std::string(17, ' ') + std::string(29, '*') + std::string(25, ' ') + "║");
  text.WriteLine(rule);
  text.WriteLine(" ║        z1 = a + bi        ( a und c = reelle Zahl )                   ║");
  text.WriteLine(" ║                           ( b und d = reelle Zahl )                   ║");
  text.WriteLine(" ║        z2 = c + di        ( i = die Einheit von Wurzel aus -1 )       ║");
  text.WriteLine(rule);
  text.WriteLine(empty);
  text.WriteLine(empty);
  text.WriteLine(rule);
  text.WriteLine(" ║ Was soll mit z1 und z2 passieren ?         z = e + fi                 ║");
  text.WriteLine(" ║ " + std::string(53, '=') + std::string(17, ' ') + "║");
  text.WriteLine(" ║ Addieren, Subtrahieren , Multiplizieren oder Dividieren :             ║");
  text.WriteLine(rule);
  text.WriteLine(empty);
  text.WriteLine(empty);
  text.WriteLine(rule);
  text.WriteLine(empty);
  text.WriteLine(empty);
  text.WriteLine(" ╠" + Repeat("═", 71) + "╣");
  text.WriteLine(" ║  Vektorzeichnung, wenn:  Realteil [-25;25] und Imaginärteil [-30;30]  ║");
  text.TextColor(colour::kYellow);
  WriteAt(text, 4, 14, "A");
  WriteAt(text, 14, 14, "S");
  WriteAt(text, 29, 14, "M");
  WriteAt(text, 49, 14, "D");
  text.TextColor(colour::kWhite);
}

// "<real> + <imag>i" at the cursor; a negative imaginary part keeps its sign
// behind the plus text.
void WriteComplex(TopicState& p, Real80 realPart, Real80 imagPart) {
  WriteTerms(p, {{realPart, " + "}, {imagPart, "i"}});
}

struct ComplexNumber {
  Real80 real = 0;
  Real80 imag = 0;
};

// z = z1 op z2 from coefA..coefD; none where the operation has no value.
std::optional<ComplexNumber> Sum(const Coefficients& k) { return ComplexNumber{k.coefA + k.coefC, k.coefB + k.coefD}; }

std::optional<ComplexNumber> Difference(const Coefficients& k) {
  return ComplexNumber{k.coefA - k.coefC, k.coefB - k.coefD};
}

std::optional<ComplexNumber> Product(const Coefficients& k) {
  const Real80 a = k.coefA, b = k.coefB, c = k.coefC, d = k.coefD;
  return ComplexNumber{(a * c) - (b * d), (a * d) + (b * c)};
}

std::optional<ComplexNumber> Quotient(const Coefficients& k) {
  const Real80 a = k.coefA, b = k.coefB, c = k.coefC, d = k.coefD;
  const Real80 divisor = (c * c) + (d * d);
  // c and d both 0, or so small that c·c + d·d underflows to 0: either way
  // the quotient has no finite value.
  if (divisor == 0) return std::nullopt;
  return ComplexNumber{((a * c) + (b * d)) / divisor, ((b * c) - (a * d)) / divisor};
}

// The operation keys, taken in either case, and the result row's heading.
struct Operation {
  char key;
  const char* heading;
  std::optional<ComplexNumber> (*compute)(const Coefficients&);
};
constexpr Operation kOperations[] = {
    {'A', " z1 + z2 = z = ", Sum},
    {'S', " z1 - z2 = z = ", Difference},
    {'M', " z1 * z2 = z = ", Product},
    {'D', " z1 / z2 = z = ", Quotient},
};

const Operation* OperationOf(std::uint8_t key) {
  for (const Operation& operation : kOperations) {
    if (key == operation.key || key == operation.key - 'A' + 'a') return &operation;
  }
  return nullptr;
}

// z into zReal, zImag, and the result rows 19 and 20 written.
void StoreResult(TopicState& p, const char* heading, ComplexNumber z) {
  TextConsole& text = p.pc.text;
  const Real80 e = z.real, f = z.imag;
  p.complex.zReal = e;
  p.complex.zImag = f;
  text.TextColor(colour::kWhite);
  WriteAt(text, 4, 19, heading);
  WriteComplex(p, e, f);
  WriteAt(text, 4, 20, " Der Absolutbetrag |z| = ");
  WriteReal(p, Sqrt(e * e + f * f));
}

// "Complex - Error !" blinking at column 31, row 19 and its explanation below.
void ShowComplexError(TopicState& p) {
  TextConsole& text = p.pc.text;
  text.TextColor(colour::kBlink + colour::kYellow);
  WriteAt(text, 31, 19, "Complex - Error !");
  text.TextColor(colour::kWhite);
  WriteAt(text, 20, 20, "Division durch Null ist nicht definiert");
}

// Strictly inside the drawing ranges: real part between -25 and 25,
// imaginary part between -30 and 30. NaN lies outside.
bool InsideDrawingRange(Real80 realPart, Real80 imagPart) {
  return -kRealLimit < realPart && realPart < kRealLimit && -kImagLimit < imagPart && imagPart < kImagLimit;
}

void ShowInputs(TopicState& p) {
  TextConsole& text = p.pc.text;
  const Coefficients& k = p.coef;
  text.TextColor(colour::kWhite);
  WriteAt(text, 4, 16, " Complexe Zahl z1 = ");
  WriteComplex(p, k.coefA, k.coefB);
  WriteAt(text, 4, 17, " Complexe Zahl z2 = ");
  WriteComplex(p, k.coefC, k.coefD);
}

// Reads operation keys until one of the four letters, in either case, and
// runs its operation at once: the result, or for a division by zero the
// error message, leaving zReal and zImag as they were. Returns whether z was
// computed.
bool ChooseOperation(TopicState& p) {
  TextConsole& text = p.pc.text;
  for (;;) {
    text.GotoXY(62, 14);
    const std::uint8_t key = p.pc.keyboard.ReadKey();
    const Operation* operation = OperationOf(key);
    if (operation == nullptr) {
      ErrorBeep(p);
      continue;
    }
    p.complex.operationKey = static_cast<char>(key);
    const std::optional<ComplexNumber> z = operation->compute(p.coef);
    if (z) {
      StoreResult(p, operation->heading, *z);
    } else {
      ShowComplexError(p);
    }
    const bool computed = z.has_value();
    text.TextColor(colour::kYellow);
    text.GotoXY(62, 14);
    text.WriteCode(key);
    text.TextColor(colour::kWhite);
    return computed;
  }
}

std::int16_t TipX(Real80 realPart) {
  return static_cast<std::int16_t>(kOriginX + RoundHalfEven(kRealScale * realPart));
}

std::int16_t TipY(Real80 imagPart) {
  return static_cast<std::int16_t>(kOriginY - RoundHalfEven(kImagScale * imagPart));
}

void DrawVector(GraphicsScreen& screen, int colour, PixelPoint tip, const char* label) {
  screen.SetColor(colour);
  screen.Line(kOriginX, kOriginY, tip.x, tip.y);
  screen.OutTextXY(tip.x, tip.y, label);
}

void DrawVectors(TopicState& p, bool withResult) {
  GraphicsScreen& screen = p.pc.graphics;
  OpenGraphics(p);
  p.pc.clock.Delay(200);
  DrawComplexAxes(p);
  DrawVector(screen, colour::kLightGreen, p.complex.tipZ1, "z1");
  DrawVector(screen, colour::kLightRed, p.complex.tipZ2, "z2");
  if (withResult) DrawVector(screen, colour::kYellow, p.complex.tipZ, "z");
  CloseGraphicsAfterSpace(p, colour::kWhite, 1, 470, "SPACE Drücken");
}

}  // namespace

void ComputeVectorTips(TopicState& p, bool withResult) {
  const Coefficients& k = p.coef;
  p.complex.tipZ1 = {TipX(k.coefA), TipY(k.coefB)};
  p.complex.tipZ2 = {TipX(k.coefC), TipY(k.coefD)};
  if (withResult) p.complex.tipZ = {TipX(p.complex.zReal), TipY(p.complex.zImag)};
}

void ComplexModule(TopicState& p) {
  DrawComplexForm(p.pc.text);
  p.coef.coefA = ReadRealAt(p, 4, 9, "Eingabe von a : ");
  p.coef.coefB = ReadRealAt(p, 4, 10, "Eingabe von b : ");
  p.coef.coefC = ReadRealAt(p, 42, 9, "Eingabe von c : ");
  p.coef.coefD = ReadRealAt(p, 42, 10, "Eingabe von d : ");
  const bool computed = ChooseOperation(p);
  ShowInputs(p);
  WaitForSpace(p);

  // A failed division leaves no result: only z1 and z2 are tested and drawn.
  const bool drawable = InsideDrawingRange(p.coef.coefA, p.coef.coefB) &&
                        InsideDrawingRange(p.coef.coefC, p.coef.coefD) &&
                        (!computed || InsideDrawingRange(p.complex.zReal, p.complex.zImag));
  if (!drawable) return;
  ComputeVectorTips(p, computed);
  DrawVectors(p, computed);
}

}  // namespace quadrix

// Topic 6: three fixed curves, one graphics screen each, each with its
// formula as a caption. The topic asks nothing; SPACE leaves each screen.

#include "topics/unusual_graphs.h"

#include <cmath>

#include "graphics/plotter.h"
#include "topics/topics.h"

namespace quadrix {
namespace {

constexpr int kCaptionColour = 15;
constexpr std::int16_t kCaptionRow = 430;

// Written at every point, always the same text at the same place, in the
// triplex font; the plotter's own texts keep the default font.
void WriteCaption(GraphicsState& p, CaptionStamp& stamp, std::int16_t column, std::string_view caption) {
  GraphicsScreen& g = p.pc.graphics;
  g.SetColor(kCaptionColour);
  g.SetTextStyle(GraphicsFont::kTriplex, 0);
  stamp.Write(g, column, kCaptionRow, caption);
  g.SetTextStyle(GraphicsFont::kDefault, 0);
  g.SetColor(kCaptionColour);
}

}  // namespace

void EvalUnusualFormula1(GraphicsState& p, CaptionStamp& caption) {
  PlotState& s = p.plot;
  const Real80 x = s.plotX;
  const Real80 sine = std::sin(x);
  s.plotY = sine * (-x);
  WriteCaption(p, caption, 180, "f(x)=sin(x)*x");
}

void EvalUnusualFormula2(GraphicsState& p, CaptionStamp& caption) {
  PlotState& s = p.plot;
  const Real80 x = s.plotX;
  const Real80 sine = std::sin(x);
  const Real80 inner = sine + x;
  const Real80 angle = x - std::fabs(inner);
  s.plotY = std::cos(angle) * -4.0L;
  WriteCaption(p, caption, 150, "f(x)=4*cos(x-|x+sin(x)|)");
}

void EvalUnusualFormula3(GraphicsState& p, CaptionStamp& caption) {
  PlotState& s = p.plot;
  const Real80 x = s.plotX;
  const Real80 sine = std::sin(x);
  const Real80 doubled = std::fabs(x) + x;  // 0 for x ≤ 0
  const Real80 product = sine * std::cos(doubled);
  const Real80 angle = x - product;
  s.plotY = std::sin(angle) * -5.0L;
  WriteCaption(p, caption, 120, "f(x)=5*sin(x-sin(x)*cos(x+|x|))");
}

// Without a stamp of its own the caption is written every time.
void EvalUnusualFormula1(GraphicsState& p) {
  CaptionStamp caption;
  EvalUnusualFormula1(p, caption);
}
void EvalUnusualFormula2(GraphicsState& p) {
  CaptionStamp caption;
  EvalUnusualFormula2(p, caption);
}
void EvalUnusualFormula3(GraphicsState& p) {
  CaptionStamp caption;
  EvalUnusualFormula3(p, caption);
}

PlotFormula UnusualFormulaOf(std::int16_t formulaKind) {
  switch (formulaKind) {
    case 1:
      return EvalUnusualFormula1;
    case 2:
      return EvalUnusualFormula2;
    case 3:
      return EvalUnusualFormula3;
    default:
      return nullptr;
  }
}

// Precision "3" for all three (2600 points each); formulaKind goes back to 0
// so that the next plotting topic draws its own curve.
void UnusualGraphsModule(TopicState& p) {
  PlotState& s = p.plot;
  s.precisionKey = '3';
  s.formulaKind = 1;
  PlotFunction(p);
  s.formulaKind = 2;
  PlotFunction(p);
  s.precisionKey = '3';
  s.formulaKind = 3;
  PlotFunction(p);
  s.formulaKind = 0;
}

}  // namespace quadrix

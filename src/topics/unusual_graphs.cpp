// Topic 6: three fixed curves, one graphics screen each, each with its
// formula as a caption. The topic asks nothing; SPACE leaves each screen.

#include "topics/unusual_graphs.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "graphics/plotter.h"
#include "numbers/sine_cosine.h"
#include "platform/pc_colours.h"
#include "topics/topic_state.h"

namespace quadrix {
namespace {

constexpr int kCaptionColour = colour::kWhite;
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

void CaptionStamp::Write(GraphicsScreen& g, std::int16_t x, std::int16_t y, std::string_view text) {
  const bool same = text == text_ && x == x_ && y == y_ && g.Color() == colour_;
  // The screen's generation grows with every change of the picture: while it
  // stands still, so does the caption. After a change elsewhere, the box says.
  if (same && !box_.empty() && g.Generation() == checkedAt_) return;
  if (same && StillShown(g)) {
    checkedAt_ = g.Generation();
    return;
  }
  text_ = text;
  x_ = x;
  y_ = y;
  colour_ = g.Color();
  g.OutTextXY(x, y, text);
  Remember(g);
  checkedAt_ = g.Generation();
}

// The text's top lies on row y and nothing of it above (the service's
// alignment), so the box around the pixels of the caption's colour from row y
// down holds every pixel the text drew.
void CaptionStamp::Remember(const GraphicsScreen& g) {
  box_.clear();
  constexpr int kWidth = GraphicsScreen::kWidth;
  int top = GraphicsScreen::kHeight, bottom = -1, left = kWidth, right = -1;
  for (int row = std::max<int>(y_, 0); row < GraphicsScreen::kHeight; ++row) {
    const std::uint8_t* pixels = &g.Pixels()[row * kWidth];
    for (int column = 0; column < kWidth; ++column) {
      if (pixels[column] != colour_) continue;
      top = std::min(top, row);
      bottom = row;
      left = std::min(left, column);
      right = std::max(right, column);
    }
  }
  if (bottom < 0) return;  // nothing to remember: the text lies off the screen
  top_ = top;
  left_ = left;
  width_ = right - left + 1;
  for (int row = top; row <= bottom; ++row) {
    const std::uint8_t* from = &g.Pixels()[row * kWidth + left];
    box_.insert(box_.end(), from, from + width_);
  }
}

bool CaptionStamp::StillShown(const GraphicsScreen& g) const {
  if (box_.empty()) return false;
  const std::uint8_t* remembered = box_.data();
  const std::uint8_t* shown = &g.Pixels()[top_ * GraphicsScreen::kWidth + left_];
  for (std::size_t at = 0; at < box_.size(); at += width_, shown += GraphicsScreen::kWidth) {
    if (std::memcmp(shown, remembered + at, width_) != 0) return false;
  }
  return true;
}

void EvalUnusualFormula1(GraphicsState& p, CaptionStamp& caption) {
  PlotState& s = p.plot;
  const Real80 x = s.plotX;
  const Real80 sine = Sin(x);
  s.plotY = sine * (-x);
  WriteCaption(p, caption, 180, "f(x)=sin(x)*x");
}

void EvalUnusualFormula2(GraphicsState& p, CaptionStamp& caption) {
  PlotState& s = p.plot;
  const Real80 x = s.plotX;
  const Real80 sine = Sin(x);
  const Real80 inner = sine + x;
  const Real80 angle = x - Fabs(inner);
  s.plotY = Cos(angle) * -4.0L;
  WriteCaption(p, caption, 150, "f(x)=4*cos(x-|x+sin(x)|)");
}

void EvalUnusualFormula3(GraphicsState& p, CaptionStamp& caption) {
  PlotState& s = p.plot;
  const Real80 x = s.plotX;
  const Real80 sine = Sin(x);
  const Real80 doubled = Fabs(x) + x;  // 0 for x ≤ 0
  const Real80 product = sine * Cos(doubled);
  const Real80 angle = x - product;
  s.plotY = Sin(angle) * -5.0L;
  WriteCaption(p, caption, 120, "f(x)=5*sin(x-sin(x)*cos(x+|x|))");
}

PlotFormula UnusualFormulaOf(std::int16_t formulaKind) {
  using Formula = void (*)(GraphicsState&, CaptionStamp&);
  constexpr Formula kFormulas[] = {EvalUnusualFormula1, EvalUnusualFormula2, EvalUnusualFormula3};
  if (formulaKind < 1 || formulaKind > 3) return nullptr;
  return [formula = kFormulas[formulaKind - 1], caption = CaptionStamp{}](GraphicsState& p) mutable {
    formula(p, caption);
  };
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

// SPDX-License-Identifier: GPL-3.0-or-later
// The point-by-point function plotter.
//
// PlotFunction opens the graphics screen, draws the function frame and steps
// x from −13 by the precision key's stored step until x passes 13. For each x
// it computes plotY = −f(x) from the curve that PlotState selects, marks the
// integral bounds when asked, and draws the point when it lies in the drawing
// window. Every value is a Real80, computed in the order written below; the
// curve's sign is turned over so that plotY grows with the screen rows.
//
// At the finest step the loop runs 2,600,001 times and meets each pixel of the
// curve thousands of times, and the markers are drawn again before every
// point. A drawing that would change nothing on the screen (the pixel is
// yellow already, the marker stands intact) is therefore left out; what the
// screen shows, and the drawing colour after each step, are the same as if
// every point had been drawn.

#include "graphics/plotter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>
#include <utility>

#include "graphics/caption_stamp.h"
#include "graphics/filtered_polynomial.h"
#include "graphics/frames.h"
#include "graphics/plot_point.h"
#include "graphics/step_table.h"
#include "numbers/sine_cosine.h"
#include "platform/pc_colours.h"

namespace quadrix {
namespace {

constexpr int kCurveColour = colour::kYellow;     // the curve and the status texts
constexpr int kMarkerColour = colour::kLightRed;  // the integral bounds
using colour::kWhite;

constexpr int kCaptionColour = colour::kWhite;  // a formula's caption
constexpr std::int16_t kCaptionRow = 430;
constexpr std::int16_t kStatusX = 1;
constexpr std::int16_t kStatusY = 470;

constexpr int kOpenCloseDelayMs = 200;

using plot_point::kFirstX;
using plot_point::kLastX;
using plot_point::PixelPosition;

// The markers stand from 10 pixels above the x axis down to it, on columns
// 0 to 599; a bound further out has no marker.
constexpr std::int16_t kMarkerTop = 190;
constexpr std::int16_t kMarkerBottom = 200;
constexpr long long kMarkerColumns = 600;
constexpr int kNoMarker = -1;
// Far-out bounds are refused before rounding, so that none is too large to
// round; the exact test on the column follows.
constexpr Real80 kRoundableBound = 1e9L;

// A front-end gets the chance to show the growing curve every so many points.
constexpr std::uint32_t kPointsPerPresent = 4096;

// The curves, each giving plotY at x.
struct SineCurve {
  Real80 amplitude;
  Real80 operator()(Real80 x) const { return (-amplitude) * Sin(x); }
};
struct CosineCurve {
  Real80 amplitude;
  Real80 operator()(Real80 x) const { return (-amplitude) * Cos(x); }
};
struct PolynomialCurve {
  const std::array<Real80, 6>& coefficients;
  Real80 operator()(Real80 x) const { return plot_point::NegatedPolynomial(coefficients, x); }
};
// A topic's formula: its value, and its caption written under the frame at
// every point, in the triplex font; the plotter's own texts keep the default.
struct FormulaCurve {
  GraphicsScreen& g;
  const PlotFormula& formula;
  CaptionStamp caption;
  Real80 operator()(Real80 x) {
    const Real80 y = formula.negatedValue(x);
    g.SetColor(kCaptionColour);
    g.SetTextStyle(GraphicsFont::kTriplex, 0);
    caption.Write(g, formula.captionColumn, kCaptionRow, formula.caption);
    g.SetTextStyle(GraphicsFont::kDefault, 0);
    g.SetColor(kCaptionColour);
    return y;
  }
};

// Ends a drawing step in white, as every step here does.
void EndInWhite(GraphicsScreen& g) {
  if (g.Color() != kWhite) g.SetColor(kWhite);
}

// The point in yellow, as a line from the pixel to itself, if its row lies
// in the drawing window. The column is not tested: x from −13 to 13 gives
// −25 … 625, and the screen clips what lies beyond its edges.
void DrawPoint(GraphicsScreen& g, PixelPosition pixel) {
  const bool inWindow = plot_point::InWindowRows(pixel.y);
  const bool changes = inWindow && pixel.x >= 0 && pixel.x < GraphicsScreen::kWidth &&
                       g.Pixel(pixel.x, pixel.y) != kCurveColour;
  if (!changes) {
    EndInWhite(g);
    return;
  }
  const auto column = static_cast<std::int16_t>(pixel.x);
  const auto row = static_cast<std::int16_t>(pixel.y);
  g.SetColor(kCurveColour);
  g.Line(column, row, column, row);
  g.SetColor(kWhite);
}

// A bound's column, round(bound × 25) + 300, or kNoMarker outside 0 … 599.
int MarkerColumn(Real80 bound) {
  const Real80 scaled = bound * plot_point::kPixelsPerX;
  if (!(scaled > -kRoundableBound && scaled < kRoundableBound)) return kNoMarker;
  const long long column = RoundHalfEven(scaled) + plot_point::kOriginColumn;
  return column >= 0 && column < kMarkerColumns ? static_cast<int>(column) : kNoMarker;
}

bool MarkerStands(const GraphicsScreen& g, int column) {
  for (int row = kMarkerTop; row <= kMarkerBottom; ++row) {
    if (g.Pixel(column, row) != kMarkerColour) return false;
  }
  return true;
}

// The markers of boundLow and boundHigh, in this order, each drawn where it
// does not stand intact already.
class IntegralMarkers {
 public:
  explicit IntegralMarkers(const PlotState& s) : columns_{MarkerColumn(s.boundLow), MarkerColumn(s.boundHigh)} {}

  // The screen's generation grows with every change of the picture: while
  // it stands still, so do the markers.
  bool SeenIntact(const GraphicsScreen& g) const { return seenAt_ == g.Generation(); }

  void Draw(GraphicsScreen& g) {
    if (SeenIntact(g)) {
      EndInWhite(g);
      return;
    }
    bool drawing = false;
    for (const int column : columns_) {
      if (column == kNoMarker || MarkerStands(g, column)) continue;
      if (!drawing) g.SetColor(kMarkerColour);
      drawing = true;
      const auto x = static_cast<std::int16_t>(column);
      g.Line(x, kMarkerTop, x, kMarkerBottom);
    }
    EndInWhite(g);
    seenAt_ = g.Generation();
  }

 private:
  // The generation at which the markers were last seen intact; the counter
  // starts far below this value.
  static constexpr std::uint64_t kNeverSeen = std::numeric_limits<std::uint64_t>::max();
  std::array<int, 2> columns_;
  std::uint64_t seenAt_ = kNeverSeen;
};

void WriteStatus(GraphicsScreen& g, std::string_view text) {
  g.SetColor(kCurveColour);
  g.OutTextXY(kStatusX, kStatusY, text);
}

// The loop over x from −13 for one curve. Nothing in it changes the step, the
// bounds or the choice of curve, so each is taken once. A pass does its
// arithmetic first and then draws: drawing needs only the pixel.
template <typename Curve>
void PlotPoints(GraphicsState& p, Curve curve) {
  PlotState& s = p.plot;
  GraphicsScreen& g = p.pc.graphics;
  const Real80 step = s.plotStep.ToReal80();
  const bool showBounds = s.showBounds == 1;
  IntegralMarkers markers(s);
  std::uint32_t untilPresent = kPointsPerPresent;
  Real80 x = s.plotX;
  for (;;) {
    const Real80 y = curve(x);
    const bool inRange = plot_point::InDrawingRange(y);
    const PixelPosition pixel = inRange ? plot_point::PixelOf(x, y) : PixelPosition{};
    x = x + step;
    // Without a step that moves x on (no plot yet and a precision key that is
    // no digit) the loop would never reach 13: the first point is the last.
    const bool last = x > kLastX || !(step > 0);
    if (last) {
      s.plotX = x;
      s.plotY = y;
    }
    if (showBounds) markers.Draw(g);
    if (inRange) DrawPoint(g, pixel);
    if (last) return;
    if (--untilPresent == 0) {
      untilPresent = kPointsPerPresent;
      p.pc.host.Present();
    }
  }
}

std::uint64_t OutcomeWord(const PointOutcome& outcome) {
  std::uint64_t word;
  static_assert(sizeof word == sizeof outcome);
  std::memcpy(&word, &outcome, sizeof word);
  return word;
}

bool RepeatFour(const PointOutcome* points, std::uint64_t word) {
  return ((OutcomeWord(points[0]) ^ word) | (OutcomeWord(points[1]) ^ word) | (OutcomeWord(points[2]) ^ word) |
          (OutcomeWord(points[3]) ^ word)) == 0;
}

// Draws a block of the filter's points in order, with the markers before each
// one where they stand.
template <bool kWithMarkers>
void DrawOutcomesOf(GraphicsScreen& g, IntegralMarkers* markers, const PointOutcome* block, std::int64_t count,
                    PointOutcome& previous) {
  // The last point as a local word: the compiler need not load it again
  // after each store, and one comparison covers both halves.
  std::uint64_t last = OutcomeWord(previous);
  std::int64_t j = 0;
  while (j < count) {
    // A point that repeats the one before changes nothing while the markers
    // stand as last seen: nothing was drawn since, so that point left its
    // pixel yellow (or had none in the window) and the colour white, and a
    // value beyond the limit draws nothing. Such runs are the rule at the
    // finer steps, so they are passed over four points at a time.
    if (!kWithMarkers || markers->SeenIntact(g)) {
      while (j + 4 <= count && RepeatFour(block + j, last)) j += 4;
      while (j < count && OutcomeWord(block[j]) == last) ++j;
      if (j == count) break;
    }
    last = OutcomeWord(block[j]);
    if (kWithMarkers) markers->Draw(g);
    if (block[j].InRange()) DrawPoint(g, {block[j].column, block[j].row});
    ++j;
  }
  if (count > 0) previous = block[count - 1];
}

// Not inlined into the loop that presents: the browser build instruments
// every function that may reach a present so that it can leave and resume
// it, and that would slow down these innermost loops.
[[gnu::noinline]] void DrawOutcomes(GraphicsScreen& g, IntegralMarkers* markers, const PointOutcome* block,
                                    std::int64_t count, PointOutcome& previous) {
  if (markers != nullptr) return DrawOutcomesOf<true>(g, markers, block, count, previous);
  return DrawOutcomesOf<false>(g, markers, block, count, previous);
}

// The polynomial's loop with its points decided in blocks by the filter: the
// same points in the same order, drawn and presented as the loop above does.
// A block is as long as the stretch between two presents, so the front-end
// sees the curve grow by the same points.
void PlotFilteredPoints(GraphicsState& p, const FilteredPolynomial& filter) {
  PlotState& s = p.plot;
  GraphicsScreen& g = p.pc.graphics;
  const bool showBounds = s.showBounds == 1;
  IntegralMarkers markers(s);
  const std::int64_t points = filter.Points();
  std::array<PointOutcome, kPointsPerPresent> block;
  PointOutcome previous;  // beyond the limit, as if no point came before
  for (std::int64_t first = 0;; first += kPointsPerPresent) {
    const std::int64_t count = std::min<std::int64_t>(kPointsPerPresent, points - first);
    filter.Compute(first, count, block.data());
    const bool lastBlock = first + count == points;
    if (lastBlock) {
      s.plotX = filter.X(points);
      s.plotY = filter.NegatedValue(points - 1);
    }
    DrawOutcomes(g, showBounds ? &markers : nullptr, block.data(), count, previous);
    if (lastBlock) return;
    p.pc.host.Present();
  }
}

void PlotPolynomial(GraphicsState& p, PolynomialLoop loop) {
  const PlotState& s = p.plot;
  if (loop == PolynomialLoop::kFiltered) {
    if (const auto filter = FilteredPolynomial::For(s.polyCoef, s.plotStep)) return PlotFilteredPoints(p, *filter);
  }
  return PlotPoints(p, PolynomialCurve{s.polyCoef});
}

// The value by the first rule that applies: the trigonometric curve, then an
// unusual formula, else the polynomial.
void PlotSelectedCurve(GraphicsState& p, PolynomialLoop loop) {
  const PlotState& s = p.plot;
  switch (s.curveKind) {
    case 1:
      return PlotPoints(p, SineCurve{s.amplitude});
    case 2:
      return PlotPoints(p, CosineCurve{s.amplitude});
    default:
      break;
  }
  if (s.formula) return PlotPoints(p, FormulaCurve{p.pc.graphics, s.formula, {}});
  return PlotPolynomial(p, loop);
}

}  // namespace

void PlotFunction(GraphicsState& p) { PlotFunction(p, PolynomialLoop::kFiltered); }

void PlotFunction(GraphicsState& p, PolynomialLoop loop) {
  PlotState& s = p.plot;
  GraphicsScreen& g = p.pc.graphics;

  OpenGraphics(p);
  p.pc.clock.Delay(kOpenCloseDelayMs);
  DrawFunctionAxes(p);
  StepForPrecision(p);
  s.plotX = kFirstX;
  WriteStatus(g, "ich rechne...");
  p.pc.host.Present();
  PlotSelectedCurve(p, loop);

  ClearStatusStrip(p);
  CloseGraphicsAfterSpace(p, kCurveColour, kStatusX, kStatusY, "SPACE drücken");
}

}  // namespace quadrix

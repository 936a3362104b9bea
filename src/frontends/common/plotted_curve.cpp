// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/common/plotted_curve.h"

#include <algorithm>
#include <array>
#include <functional>

#include "graphics/plot_point.h"
#include "numbers/real_constants.h"
#include "numbers/sine_cosine.h"
#include "shell/format_real.h"

namespace quadrix {
namespace {

using Function = std::function<Real80(Real80)>;

// Samples of the drawn range for the searches: every 0.01 for polynomials,
// every 0.005 for a formula, whose special points may lie closer together.
constexpr int kPolynomialSamples = 2500;
constexpr int kFormulaSamples = 5000;
// An upper limit for intervals around 0, where Real80 can be split for very long. Elsewhere the
// searches stop earlier, once no value is left between the ends.
constexpr int kRefinements = 100;

int Sign(Real80 v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

Real80 Lowest() { return PlottedCurve::XOfColumn(PlottedCurve::kFirstColumn); }
Real80 Highest() { return PlottedCurve::XOfColumn(PlottedCurve::kLastColumn); }
// Counts steps, not points: i runs from 0 at the first column to samples at the last, which makes
// samples + 1 points.
Real80 SampleX(int i, int samples) { return Lowest() + (Highest() - Lowest()) * Real80(i) / Real80(samples); }

// Halves [a, b] until it is as small as Real80 allows, keeping the end
// where `left` holds on the left.
template <typename Test>
Real80 Bisect(Real80 a, Real80 b, Test left) {
  for (int i = 0; i < kRefinements; ++i) {
    const Real80 middle = (a + b) / 2;
    // Once a and b are neighbouring values, the middle rounds to one of them and further halving
    // would change nothing.
    if (!(middle > a && middle < b)) break;
    // The caller must pass an interval where the test holds at a and fails at b; each step keeps
    // that true, so the change stays enclosed.
    if (left(middle)) a = middle; else b = middle;
  }
  return (a + b) / 2;
}

// A zero of g with the signs of g on either side of it.
struct Root {
  Real80 x;
  // Each is -1, 0 or 1. A 0 means that there is no neighbouring sample on that side or that it is
  // zero as well.
  int before, after;
};

// The zeros of g in the drawn range: the samples where g is exactly 0, and
// each change of sign between two samples narrowed down by halving.
std::vector<Root> Roots(const Function& g, int samples) {
  std::vector<Root> roots;
  std::vector<Real80> v(samples + 1);
  for (int i = 0; i <= samples; ++i) v[i] = g(SampleX(i, samples));
  for (int i = 0; i <= samples; ++i) {
    const int before = i > 0 ? Sign(v[i - 1]) : 0, after = i < samples ? Sign(v[i + 1]) : 0;
    // A run of zero samples is reported once, at its first: for 1, 0, 0, -1 the second zero has
    // before == 0 and is passed over.
    if (v[i] == 0 && before != 0) {
      roots.push_back({SampleX(i, samples), before, after});
    } else if (v[i] == 0 && i == 0 && after != 0) {
      // The first sample has no left neighbour, so a zero there is accepted on the strength of the
      // right one alone.
      roots.push_back({SampleX(i, samples), 0, after});
    } else if (i > 0 && Sign(v[i]) != 0 && before != 0 && Sign(v[i]) != before) {
      // Only reached when both samples are non-zero, so a zero hit exactly is not found twice: for
      // 1, 0, -1 the step to -1 sees before == 0. The test holds at the left sample, as Bisect
      // requires.
      const Real80 x = Bisect(SampleX(i - 1, samples), SampleX(i, samples),
                              [&](Real80 m) { return Sign(g(m)) == before; });
      roots.push_back({x, before, Sign(v[i])});
    }
  }
  return roots;
}

// The polynomial Σ c[k]·x^k by Horner's rule, and its derivative's coefficients.
Real80 Horner(const std::array<Real80, 6>& c, Real80 x) {
  Real80 sum = c[5];
  for (int k = 4; k >= 0; --k) sum = sum * x + c[k];
  return sum;
}
std::array<Real80, 6> Derivative(const std::array<Real80, 6>& c) {
  std::array<Real80, 6> d{};
  // The top coefficient d[5] keeps its initial 0. For x³, c[3] = 1 gives d[2] = 3, and a second
  // pass gives d[1] = 6.
  for (int k = 0; k < 5; ++k) d[k] = c[k + 1] * Real80(k + 1);
  return d;
}

void AddExtrema(const std::vector<Root>& slopeZeros, const Function& f, std::vector<CurveMark>& marks) {
  for (const Root& r : slopeZeros) {
    // The slope must change sign from plus to minus for a high point. Where it only touches zero,
    // as x³ does at 0, neither line applies.
    if (r.before > 0 && r.after < 0) marks.push_back({MarkKind::kHigh, r.x, f(r.x)});
    if (r.before < 0 && r.after > 0) marks.push_back({MarkKind::kLow, r.x, f(r.x)});
  }
}

void AddTurningPoints(const std::vector<Root>& bendZeros, const Function& f, std::vector<CurveMark>& marks) {
  for (const Root& r : bendZeros) {
    // The bend has to change sign: x⁴ has a second derivative of 12x², which is zero at 0 but
    // positive on both sides, so there is no turning point.
    if (r.before != 0 && r.after != 0 && r.before != r.after) marks.push_back({MarkKind::kTurning, r.x, f(r.x)});
  }
}

void AddZeros(const std::vector<Root>& zeros, std::vector<CurveMark>& marks) {
  // The height is set to exactly 0, free of the small remainder f could leave at a narrowed root.
  for (const Root& r : zeros) marks.push_back({MarkKind::kZero, r.x, 0});
}

// A high or low point on the x-axis (a double zero, as x² has) is a zero too,
// though the curve does not change its sign there.
void AddTouchingZeros(std::vector<CurveMark>& marks) {
  const Real80 near = 0.005L;
  // Collected apart, because appending to marks inside the loop over it could invalidate the
  // iteration.
  std::vector<CurveMark> touching;
  for (const CurveMark& m : marks) {
    if (m.kind != MarkKind::kHigh && m.kind != MarkKind::kLow) continue;
    // Touching is judged by what the reader sees: a low point at y = 0.004 reads as 0.00 and
    // counts as a zero.
    if (FormatReal(m.y, 2) != "0.00" && FormatReal(m.y, 2) != "-0.00") continue;
    // Keeps a high or low point from adding a zero right beside one already found: with x² -
    // 0.000001 the zeros at ±0.001 are nearer than 0.005 to the low point at 0.
    const bool known = std::any_of(marks.begin(), marks.end(), [&](const CurveMark& z) {
      return z.kind == MarkKind::kZero && Fabs(z.x - m.x) < near;
    });
    if (!known) touching.push_back({MarkKind::kZero, m.x, m.y});
  }
  marks.insert(marks.end(), touching.begin(), touching.end());
}

// The sampled search's high and low points: a sample above (below) both
// neighbours, narrowed down by golden-section search between them.
void AddSampledExtrema(const Function& f, std::vector<CurveMark>& marks) {
  std::vector<Real80> v(kFormulaSamples + 1);
  for (int i = 0; i <= kFormulaSamples; ++i) v[i] = f(SampleX(i, kFormulaSamples));
  const Real80 ratio = 0.6180339887498948482L;
  for (int i = 1; i < kFormulaSamples; ++i) {
    // Strict on the left and not on the right, so two equal top samples give one mark: for 1, 2,
    // 2, 1 only the first 2 qualifies.
    const bool high = v[i] > v[i - 1] && v[i] >= v[i + 1];
    const bool low = v[i] < v[i - 1] && v[i] <= v[i + 1];
    if (!high && !low) continue;
    // Turns a low point into a high one, so that the same search serves both.
    const Real80 sign = high ? 1 : -1;
    Real80 a = SampleX(i - 1, kFormulaSamples), b = SampleX(i + 1, kFormulaSamples);
    for (int k = 0; k < kRefinements; ++k) {
      // Two inner points divide the interval in the golden ratio, and each round keeps about 0.618
      // of its length. The loop ends when rounding no longer leaves them distinct and in order.
      const Real80 c = b - (b - a) * ratio, d = a + (b - a) * ratio;
      if (!(c > a && d < b && c < d)) break;
      // If the left point is higher, the peak cannot lie beyond d, so the right end moves in;
      // otherwise the left end does.
      if (f(c) * sign > f(d) * sign) b = d; else a = c;
    }
    const Real80 x = (a + b) / 2;
    marks.push_back({high ? MarkKind::kHigh : MarkKind::kLow, x, f(x)});
  }
}

// a·sin x and a·cos x: zeros, extremes and turning points at multiples of π/2.
void AddTrigMarks(bool sine, const Function& f, std::vector<CurveMark>& marks) {
  // Scaling by 2 to the power of -2 makes 2π/4.
  const Real80 halfPi = Ldexp(kTwoPi, -2);
  // One multiple more than needed at each end guards against rounding in the division; those
  // outside the range are dropped in the loop.
  const long long first = static_cast<long long>(static_cast<double>(Floor(Lowest() / halfPi))) - 1;
  const long long last = static_cast<long long>(static_cast<double>(Floor(Highest() / halfPi))) + 1;
  for (long long k = first; k <= last; ++k) {
    const Real80 x = halfPi * Real80(static_cast<double>(k));
    if (x < Lowest() || x > Highest()) continue;
    // For k = 2 (x = π) the remainder is 0: a zero for the sine, an extreme point for the cosine.
    // Negative odd k leave -1, which is unequal to 0 as well, so they count as odd.
    const bool zero = (k % 2 == 0) == sine;  // sin: even multiples of π/2; cos: odd ones
    if (zero) {
      marks.push_back({MarkKind::kZero, x, 0});
      // These curves change their bend exactly where they cross the axis, so each zero is also a
      // turning point.
      marks.push_back({MarkKind::kTurning, x, f(x)});
    } else {
      const Real80 y = f(x);
      // The computed height decides, so a negative amplitude swaps high and low by itself.
      // Amplitude 0 does not get here, because Marks returns early for constant curves.
      marks.push_back({y > 0 ? MarkKind::kHigh : MarkKind::kLow, x, y});
    }
  }
}

}  // namespace

Real80 PlottedCurve::XOfColumn(int column) {
  return Real80(static_cast<double>(column - plot_point::kOriginColumn)) / plot_point::kPixelsPerX;
}

// The order matters: a sine or cosine setting wins over a formula that is set, and a formula wins
// over the polynomial coefficients.
PlottedCurve::Kind PlottedCurve::CurveKind() const {
  if (plot_.curveKind == 1) return Kind::kSine;
  if (plot_.curveKind == 2) return Kind::kCosine;
  if (plot_.formula) return Kind::kFormula;
  return Kind::kPolynomial;
}

Real80 PlottedCurve::At(Real80 x) const {
  switch (CurveKind()) {
    // The plotting helpers work with -f(x), since screen rows grow downwards. Every branch here
    // turns the sign back, so callers get f(x) itself.
    case Kind::kSine: return -((-plot_.amplitude) * Sin(x));
    case Kind::kCosine: return -((-plot_.amplitude) * Cos(x));
    case Kind::kFormula: return -plot_.formula.negatedValue(x);
    case Kind::kPolynomial: break;
  }
  return -plot_point::NegatedPolynomial(plot_.polyCoef, x);
}

bool PlottedCurve::Visible(Real80 x) const {
  const Real80 negated = -At(x);
  // The range test comes first and stops the evaluation, so PixelOf is not asked about a value
  // outside the drawing range.
  return plot_point::InDrawingRange(negated) && plot_point::InWindowRows(plot_point::PixelOf(x, negated).y);
}

bool PlottedCurve::AboveWindow(Real80 x) const { return !Visible(x) && At(x) > 0; }

bool PlottedCurve::IsConstant() const {
  switch (CurveKind()) {
    case Kind::kSine:
    case Kind::kCosine: return plot_.amplitude == 0;
    // A formula is not examined and counts as varying, even if its values happen to be equal
    // everywhere.
    case Kind::kFormula: return false;
    case Kind::kPolynomial: break;
  }
  const auto& c = plot_.polyCoef;
  // c[0] is left out because it only shifts the curve: all others zero makes a horizontal line at
  // height c[0].
  return c[1] == 0 && c[2] == 0 && c[3] == 0 && c[4] == 0 && c[5] == 0;
}

std::string PlottedCurve::Formula() const {
  const auto term = [](Real80 value, const char* after) { return FormatReal(value, 2) + after; };
  switch (CurveKind()) {
    case Kind::kSine: return "f(x) = " + term(plot_.amplitude, " * sin(x)");
    case Kind::kCosine: return "f(x) = " + term(plot_.amplitude, " * cos(x)");
    case Kind::kFormula: return std::string(plot_.formula.caption);
    case Kind::kPolynomial: break;
  }
  const auto& c = plot_.polyCoef;
  std::string formula = "f(x) = ";
  // The two highest terms appear together or not at all: with c[4] = 1 and c[5] = 0 the text
  // starts with 0.00x^5 + 1.00x^4.
  if (c[5] != 0 || c[4] != 0) formula += term(c[5], "x^5 + ") + term(c[4], "x^4 + ");
  return formula + term(c[3], "x^3 + ") + term(c[2], "x^2 + ") + term(c[1], "x + ") + term(c[0], "");
}

std::vector<CurveMark> PlottedCurve::Marks() const {
  std::vector<CurveMark> marks;
  if (IsConstant()) return marks;
  const Function f = [this](Real80 x) { return At(x); };
  switch (CurveKind()) {
    case Kind::kSine:
    case Kind::kCosine:
      AddTrigMarks(CurveKind() == Kind::kSine, f, marks);
      break;
    case Kind::kFormula:
      AddZeros(Roots(f, kFormulaSamples), marks);
      AddSampledExtrema(f, marks);
      break;
    case Kind::kPolynomial: {
      const std::array<Real80, 6>& c = plot_.polyCoef;
      const std::array<Real80, 6> slope = Derivative(c), bend = Derivative(slope);
      AddZeros(Roots(f, kPolynomialSamples), marks);
      // Only a true cubic takes this way. Lines, parabolas and degrees four and five go through
      // the sampled derivatives below.
      if (c[5] == 0 && c[4] == 0 && c[3] != 0) {
        // The curve discussion's closed forms for the cubic ax³ + bx² + cx + d.
        const Real80 a = c[3], b = c[2], linear = c[1];
        // The zeros of 3ax² + 2bx + c lie at the inflection plus or minus the root of this. For x³
        // - 3x it is 0 - (-3)/3 = 1 and the inflection is 0, which gives a high point at -1 and a
        // low point at 1.
        const Real80 radicand = (b * b) / ((a * 9.0L) * a) - linear / (a * 3.0L);
        const Real80 inflection = (-b) / (a * 3.0L);
        // At 0 the slope only touches zero and below 0 it has no zero, so the turning point is
        // then the sole mark besides the zeros.
        if (radicand > 0) {
          const Real80 right = inflection + Sqrt(radicand), left = inflection - Sqrt(radicand);
          // a > 0: the curve rises, falls and rises again.
          marks.push_back({a > 0 ? MarkKind::kHigh : MarkKind::kLow, left, At(left)});
          marks.push_back({a > 0 ? MarkKind::kLow : MarkKind::kHigh, right, At(right)});
        }
        marks.push_back({MarkKind::kTurning, inflection, At(inflection)});
        // The closed forms know nothing of the drawn range, so their marks outside it are removed.
        // The zeros come from samples within it and stay.
        std::erase_if(marks, [](const CurveMark& m) { return m.kind != MarkKind::kZero && (m.x < Lowest() || m.x > Highest()); });
      } else {
        AddExtrema(Roots([&](Real80 x) { return Horner(slope, x); }, kPolynomialSamples), f, marks);
        AddTurningPoints(Roots([&](Real80 x) { return Horner(bend, x); }, kPolynomialSamples), f, marks);
      }
      break;
    }
  }
  // Needs the finished list, since it compares high and low points with the zeros, and must come
  // before sorting because it appends at the end.
  AddTouchingZeros(marks);
  std::stable_sort(marks.begin(), marks.end(), [](const CurveMark& a, const CurveMark& b) {
    // Marks at the same x follow the order of MarkKind, so the sequence of lines does not depend
    // on the search that found them.
    return a.x != b.x ? a.x < b.x : a.kind < b.kind;
  });
  return marks;
}

std::vector<WindowCrossing> PlottedCurve::Crossings() const {
  std::vector<WindowCrossing> crossings;
  bool before = Visible(Lowest());
  for (int i = 1; i <= kPolynomialSamples; ++i) {
    const Real80 a = SampleX(i - 1, kPolynomialSamples), b = SampleX(i, kPolynomialSamples);
    const bool now = Visible(b);
    if (now == before) continue;
    // The test compares with the state at a, so it holds on the left both for entering and for
    // leaving.
    const Real80 x = Bisect(a, b, [&](Real80 m) { return Visible(m) == before; });
    // The edge is read from the end where the curve is hidden: a when it enters, b when it leaves.
    crossings.push_back({x, now, AboveWindow(now ? a : b)});
    before = now;
  }
  return crossings;
}

// Works from polyCoef alone, so the result belongs to the polynomial. It is signed: parts below
// the x-axis count as negative, and exchanged bounds turn the sign.
Real80 IntegralOfPlot(const PlotState& plot) {
  const auto& c = plot.polyCoef;
  const auto antiderivative = [&](Real80 x) {
    return ((((x * x * x * x * x * x * (c[5] / 6.0L) + x * x * x * x * x * (c[4] / 5.0L)) +
              x * x * x * x * (c[3] / 4.0L)) +
             x * x * x * (c[2] / 3.0L)) +
            x * x * (c[1] / 2.0L)) +
           x * c[0];
  };
  // For f(x) = 2x from 0 to 3 this is 9 · (2/2) - 0 = 9. The constant of integration cancels out
  // and is left off.
  return antiderivative(plot.boundHigh) - antiderivative(plot.boundLow);
}

const char* MarkName(MarkKind kind) {
  switch (kind) {
    case MarkKind::kZero: return "Nullstelle";
    case MarkKind::kHigh: return "Hochpunkt";
    case MarkKind::kLow: return "Tiefpunkt";
    case MarkKind::kTurning: return "Wendepunkt";
  }
  return "";
}

}  // namespace quadrix

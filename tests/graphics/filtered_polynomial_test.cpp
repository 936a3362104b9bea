// SPDX-License-Identifier: GPL-3.0-or-later
// The filtered polynomial loop against the plain Real80 loop: every point's
// limit test and pixel, and the whole screen with plotX and plotY, for curves
// built to sit on the edges the filter has to get right, and for seeded random
// cubics and quintics at every precision. QUADRIX_PLOT_CHECKS sets how many
// random curves of each degree per precision (2 unless set); for a long check
// by hand, e.g.
//   QUADRIX_PLOT_CHECKS=500 QUADRIX_NUMBER_CHECKS=100000000 build/release/quadrix_graphics_tests --gtest_filter='Filtered*'

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/filtered_polynomial.h"
#include "graphics/graphics_state.h"
#include "graphics/plotter.h"
#include "graphics/step_table.h"
#include "numbers/real80_bits.h"
#include "platform/pc.h"
#include "support/fake_host.h"
#include "support/memory_drivers.h"
#include "support/number_checks.h"

namespace quadrix::testing {
namespace {

using Coefficients = std::array<Real80, 6>;
constexpr char kKeys[] = "0123456789";

long PlotChecks() {
  const char* text = std::getenv("QUADRIX_PLOT_CHECKS");
  const long count = text != nullptr ? std::atol(text) : 2;
  return count > 0 ? count : 2;
}

Real80 StepOf(char key) { return FindStep(key)->ToReal80(); }

// The plain loop's points, each as the filter reports one.
std::vector<PointOutcome> PlainPoints(const Coefficients& k, char key) {
  std::vector<PointOutcome> points;
  const Real80 step = StepOf(key);
  for (Real80 x = -13; !(x > 13); x = x + step) {
    const Real80 y = plot_point::NegatedPolynomial(k, x);
    if (plot_point::InDrawingRange(y)) {
      const plot_point::PixelPosition pixel = plot_point::PixelOf(x, y);
      points.push_back({pixel.x, pixel.y});
    } else {
      points.push_back({});
    }
  }
  return points;
}

std::string Describe(const Coefficients& k) {
  std::string text;
  for (int j = 5; j >= 0; --j) text += Hex(k[j]) + (j > 0 ? " " : "");
  return text;
}

// Every point of the filter, at both lane widths, equals the plain loop's;
// returns how many the filter gave to Real80, or −1 where it refused the
// curve.
long ExpectSamePoints(const Coefficients& k, char key) {
  const std::optional<FilteredPolynomial> filter = FilteredPolynomial::For(k, *FindStep(key));
  if (!filter) return -1;
  const std::vector<PointOutcome> plain = PlainPoints(k, key);
  EXPECT_EQ(filter->Points(), static_cast<std::int64_t>(plain.size()));
  long inReal80 = 0;
  for (const auto lanes : {FilteredPolynomial::Lanes::kTwo, FilteredPolynomial::Lanes::kWidest}) {
    std::vector<PointOutcome> filtered(plain.size());
    const long open = static_cast<long>(filter->Compute(0, filter->Points(), filtered.data(), lanes));
    if (lanes == FilteredPolynomial::Lanes::kTwo) inReal80 = open;
    EXPECT_EQ(open, inReal80) << "the lane widths left different points open";
    for (std::size_t i = 0; i < plain.size() && i < filtered.size(); ++i) {
      if (filtered[i] == plain[i]) continue;
      ADD_FAILURE() << "key " << key << ", point " << i << " of " << Describe(k) << ": filtered ("
                    << filtered[i].column << ", " << filtered[i].row << "), plain (" << plain[i].column << ", "
                    << plain[i].row << ")";
      break;
    }
  }
  return inReal80;
}

// x of point i on the grid of a key, exactly.
Real80 GridX(char key, std::int64_t i) { return FilteredPolynomial::For({}, *FindStep(key))->X(i); }


// A line whose plotY at grid point i of the key is within a few Real80 units
// of tenfold / 10 (plotY = −(k1·x + k0)), moved by `offset`.
Coefficients LineThrough(char key, std::int64_t i, Real80 slope, Real80 tenfold, Real80 offset) {
  const Real80 x = GridX(key, i);
  return {-(tenfold / 10) - slope * x + offset, slope, 0, 0, 0, 0};
}

TEST(FilteredPolynomialTest, EveryXOfThePlainLoopIsMinus13PlusIStepsExactly) {
  for (const char key : std::string_view(kKeys)) {
    SCOPED_TRACE(std::string("key ") + key);
    const auto filter = FilteredPolynomial::For({}, *FindStep(key));
    ASSERT_TRUE(filter.has_value());
    const Real80 step = StepOf(key);
    std::int64_t i = 0;
    Real80 x = -13;
    for (; !(x > 13); x = x + step, ++i) {
      if (x != filter->X(i)) {
        FAIL() << "point " << i << ": " << Hex(x) << " != " << Hex(filter->X(i));
      }
      // The estimates' x is the correctly rounded one, which their bound
      // takes for granted.
      if (filter->EstimatedX(i) != static_cast<double>(x)) FAIL() << "point " << i << ": double x off";
    }
    EXPECT_EQ(i, filter->Points());
    EXPECT_EQ(Hex(x), Hex(filter->X(i)));  // the first sum beyond 13, left in plotX
  }
}

// Curves that put points exactly on, or within 1e−15 of, the places where a
// pixel or the limit test changes, and coefficients at the ends of double's
// range. Each is checked at the keys given.
struct EdgeCase {
  const char* name;
  Coefficients k;
  const char* keys;
  bool refused;  // the filter leaves the curve to the plain loop
};

std::vector<EdgeCase> EdgeCases() {
  const Real80 limit = 214748300;
  const Real80 justBelowLimit = NextAfter(limit, Real80{0});
  const Real80 tiny = Ldexp(Real80{1}, -1070);  // a subnormal in double
  const Real80 belowDouble = Ldexp(Real80{1}, -1200);
  const Real80 nearTop = Ldexp(Real80{0x1.fffffffffffffp0}, 998);
  const Real80 minusZero = -Real80{0};
  const std::int64_t third = 866667;  // a point in the first half at key "9"
  // The line k1·x with k1 = 2^24 is exact in Real80: k0 puts plotY at the
  // limit exactly at one grid point.
  Coefficients limitLine{0, 0x1p24L, 0, 0, 0, 0};
  limitLine[0] = -limit - limitLine[1] * GridX('9', third);
  return {
      {"every point a tie of row 198.5 (drawn on row 2)", {-ConstantWithTenfold(198.5L), 0, 0, 0, 0, 0}, "0259", false},
      {"every point a tie of row −199.5 (not drawn)", {-ConstantWithTenfold(-199.5L), 0, 0, 0, 0, 0}, "05", false},
      {"every point a tie at 0.5 (row 200 by the even rule)", {-ConstantWithTenfold(0.5L), 0, 0, 0, 0, 0}, "5", false},
      {"one unit above the tie", {-NextAfter(ConstantWithTenfold(12.5L), Real80{100}), 0, 0, 0, 0, 0}, "5", false},
      {"one unit below the tie", {-NextAfter(ConstantWithTenfold(12.5L), Real80{0}), 0, 0, 0, 0, 0}, "5", false},
      {"a line through a tie at a grid point", LineThrough('9', third, 0.37L, 57.5L, 0), "9", false},
      {"the same, 1e−16 above", LineThrough('9', third, 0.37L, 57.5L, 1e-16L), "9", false},
      {"the same, 1e−16 below", LineThrough('9', third, 0.37L, 57.5L, -1e-16L), "9", false},
      {"a steep line through a tie at key 7", LineThrough('7', 123457, -3.25L, -101.5L, 0), "7", false},
      {"a quintic with decimal coefficients", {-1.5L, 0.25L, 0, -0.125L, 0, 0.00125L}, "6", false},
      {"plotY exactly at the upper limit", {-limit, 0, 0, 0, 0, 0}, "05", false},
      {"plotY exactly at the lower limit", {limit, 0, 0, 0, 0, 0}, "05", false},
      {"plotY one unit inside the limit", {-justBelowLimit, 0, 0, 0, 0, 0}, "05", false},
      {"a line that reaches the limit at a grid point", limitLine, "9", false},
      {"zero coefficients", {0, 0, 0, 0, 0, 0}, "05", false},
      {"negative zero coefficients", {minusZero, minusZero, minusZero, minusZero, minusZero, minusZero}, "05", false},
      {"a tie beside coefficients in double's subnormal range", {-ConstantWithTenfold(42.5L), tiny, -tiny, tiny, 0, tiny}, "5", false},
      {"a tie beside coefficients below double's range", {-ConstantWithTenfold(42.5L), belowDouble, 0, 0, 0, -belowDouble}, "5", false},
      {"a coefficient just below 2^999·2", {0, 0, 0, 0, 0, nearTop}, "5", false},
      {"a coefficient of 2^1000", {0, 0, 0, 0, 0, Ldexp(Real80{1}, 1000)}, "5", true},
      {"huge entries that overflow Real80 to infinity and NaN", {0, 0, 0, 0, -1e4900L, 1e4900L}, "5", true},
      {"an infinite coefficient", {0, 0, 0, HUGE_VALL, 0, 0}, "2", true},
      {"a NaN coefficient", {0, 0, 0, 0, std::nanl(""), 0}, "2", true},
      {"a Real80 subnormal coefficient", {0, 0, Ldexp(Real80{1}, -16400), 0, 0, 0}, "2", true},
  };
}

const EdgeCase& Edge(const std::vector<EdgeCase>& cases, std::string_view name) {
  for (const EdgeCase& c : cases) {
    if (name == c.name) return c;
  }
  ADD_FAILURE() << "no edge case " << name;
  return cases.front();
}

TEST(FilteredPolynomialTest, EdgeCurvesGiveThePlainLoopsPoints) {
  for (const EdgeCase& c : EdgeCases()) {
    SCOPED_TRACE(c.name);
    for (const char key : std::string_view(c.keys)) {
      const long inReal80 = ExpectSamePoints(c.k, key);
      EXPECT_EQ(inReal80 < 0, c.refused) << "key " << key;
    }
  }
}

// Random coefficients: mantissas in (−1, 1), terms of about the size of the
// window at x = 13, now and then a zero; half the curves then moved so that
// plotY at one random grid point lies within about 1e−15 of a pixel's edge.
Coefficients RandomCurve(std::mt19937_64& random, int degree, char key) {
  std::uniform_real_distribution<double> mantissa(-1, 1);
  std::uniform_int_distribution<int> spread(-4, 4);
  Coefficients k{};
  for (int j = 0; j <= degree; ++j) {
    if (random() % 8 == 0) continue;
    k[j] = Real80{mantissa(random)} * 20 / std::pow(13.0, j) * std::ldexp(1.0, spread(random));
  }
  if (random() % 2 == 0) {
    const auto filter = FilteredPolynomial::For(k, *FindStep(key));
    const std::int64_t i = static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(filter->Points()));
    const Real80 y = plot_point::NegatedPolynomial(k, filter->X(i));
    const Real80 edge = Floor(y * 10) + 0.5L;
    const Real80 nudge = Real80{static_cast<double>(static_cast<int>(random() % 21) - 10)} * 1e-16L;
    k[0] = k[0] + (y - edge / 10) + nudge;
  }
  return k;
}

TEST(FilteredPolynomialTest, RandomCubicsAndQuinticsGiveThePlainLoopsPointsAtEveryPrecision) {
  std::mt19937_64 random(22);
  const long curves = PlotChecks();
  long inReal80 = 0;
  for (const char key : std::string_view(kKeys)) {
    for (const int degree : {3, 5}) {
      for (long c = 0; c < curves; ++c) {
        const Coefficients k = RandomCurve(random, degree, key);
        const long points = ExpectSamePoints(k, key);
        ASSERT_GE(points, 0) << Describe(k);
        inReal80 += points;
        if (HasFailure()) return;
      }
    }
  }
  EXPECT_GT(inReal80, 0);  // the nudged curves reach the Real80 path
}

// The radius holds the Real80 values, for coefficients over the whole range
// the filter takes (about 2^−1100 to 2^999) and points anywhere on the grid.
TEST(FilteredPolynomialTest, TheRadiusHoldsTheRealValues) {
  std::mt19937_64 random(2022);
  std::uniform_real_distribution<double> mantissa(-1, 1);
  std::uniform_int_distribution<int> exponent(-1100, 999);
  const long checks = NumberChecks() / 10;
  double closest = 1;  // the largest share of the radius a point used
  for (long c = 0; c < checks; ++c) {
    Coefficients k{};
    const int scale = exponent(random);
    for (Real80& coefficient : k) {
      if (random() % 4 != 0) coefficient = Ldexp(Real80{mantissa(random)}, scale - static_cast<int>(random() % 40));
    }
    const char key = kKeys[random() % 10];
    const auto filter = FilteredPolynomial::For(k, *FindStep(key));
    ASSERT_TRUE(filter.has_value()) << Describe(k);
    const std::int64_t i = static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(filter->Points()));
    const Real80 x = filter->X(i);
    const Real80 y = filter->NegatedValue(i);
    const FilteredPolynomial::Estimate e = filter->EstimateAt(i);
    const double radius = filter->Radius(std::fabs(static_cast<double>(x)));
    const Real80 valueError = Fabs(y - Real80{e.negatedValue});
    const Real80 tenfoldError = Fabs(y * 10 - Real80{e.tenfold});
    const Real80 columnError = Fabs(x * 25 - Real80{e.column});
    ASSERT_LE(valueError, Real80{radius}) << Describe(k) << " at point " << i << " of key " << key;
    ASSERT_LE(tenfoldError, Real80{radius}) << Describe(k) << " at point " << i << " of key " << key;
    ASSERT_LE(columnError, Real80{FilteredPolynomial::kColumnRadius}) << "point " << i << " of key " << key;
    closest = std::max(closest, static_cast<double>(tenfoldError / Real80{radius}));
  }
  RecordProperty("largest_share_of_radius", std::to_string(closest));
}

// The whole picture: the filtered and the plain loop leave the same screen,
// bound markers included, and the same plotX and plotY, bit for bit.
struct Picture {
  std::vector<std::uint8_t> pixels;
  int colour;
  std::string plotX;
  std::string plotY;
};

// The graphics service's files of the build, as the program has them.
MemoryDrivers BuildDrivers() {
  MemoryDrivers drivers;
  drivers.PutFromBuild(kDriverFileName);
  drivers.PutFromBuild(kTriplexFileName);
  return drivers;
}

// The plot up to its first key wait, where the picture is complete.
Picture PlotWith(PlotState request, PolynomialLoop loop) {
  FakeHost host;
  const MemoryDrivers drivers = BuildDrivers();
  Pc pc(host, drivers);
  GraphicsState state(pc);
  state.plot = request;
  try {
    PlotFunction(state, loop);
  } catch (const RunStopped&) {
  }
  const GraphicsScreen& g = pc.graphics;
  return {std::vector<std::uint8_t>(g.Pixels().begin(), g.Pixels().end()), g.Color(), Hex(state.plot.plotX),
          Hex(state.plot.plotY)};
}

TEST(FilteredPolynomialTest, ScreensMarkersPlotXAndPlotYAreThePlainLoops) {
  struct Request {
    const char* name;
    Coefficients k;
    char key;
    bool bounds;
  };
  const std::vector<EdgeCase> edges = EdgeCases();
  const std::vector<Request> requests = {
      {"a quintic with the integral bounds", {1.5L, -2.25L, 0.75L, 0.125L, -0.0625L, 0.0009765625L}, '9', true},
      {"a line through a tie with the bounds", Edge(edges, "a line through a tie at a grid point").k, '9', true},
      {"every point a tie", Edge(edges, "every point a tie of row 198.5 (drawn on row 2)").k, '5', false},
      {"negative zero coefficients (plotY −0)", Edge(edges, "negative zero coefficients").k, '3', false},
      {"the limit reached exactly", Edge(edges, "a line that reaches the limit at a grid point").k, '9', false},
      {"a curve left to the plain loop", Edge(edges, "huge entries that overflow Real80 to infinity and NaN").k, '4',
       true},
  };
  for (const Request& r : requests) {
    SCOPED_TRACE(r.name);
    PlotState request;
    request.polyCoef = r.k;
    request.precisionKey = r.key;
    request.showBounds = r.bounds ? 1 : 0;
    request.boundLow = -2.5L;
    request.boundHigh = 3.04L;
    const Picture filtered = PlotWith(request, PolynomialLoop::kFiltered);
    const Picture plain = PlotWith(request, PolynomialLoop::kPlain);
    EXPECT_TRUE(filtered.pixels == plain.pixels);
    EXPECT_EQ(filtered.colour, plain.colour);
    EXPECT_EQ(filtered.plotX, plain.plotX);
    EXPECT_EQ(filtered.plotY, plain.plotY);
  }
}

// Answers the SPACE wait at once and counts the curve's pixels at every
// present, as a front-end would show them.
class PresentRecorder : public Host {
 public:
  void WaitForKey(KeyQueue& queue) override { queue.PushCode(32); }
  void PollKeys(KeyQueue&) override {}
  void Delay(int) override {}
  void Tone(int) override {}
  void Silence() override {}
  void Present() override {
    if (pc != nullptr && pc->graphics.IsOpen()) shown.push_back(pc->graphics.Pixels());
  }
  Pc* pc = nullptr;
  std::vector<std::array<std::uint8_t, GraphicsScreen::kWidth * GraphicsScreen::kHeight>> shown;
};

std::size_t SharedPrefix(const PresentRecorder& a, const PresentRecorder& b) {
  std::size_t n = 0;
  while (n < a.shown.size() && n < b.shown.size() && a.shown[n] == b.shown[n]) ++n;
  return n;
}

TEST(FilteredPolynomialTest, TheFrontEndSeesTheCurveGrowAsInThePlainLoop) {
  std::array<PresentRecorder, 2> hosts;
  const MemoryDrivers drivers = BuildDrivers();
  for (std::size_t run = 0; run < hosts.size(); ++run) {
    Pc pc(hosts[run], drivers);
    hosts[run].pc = &pc;
    GraphicsState state(pc);
    state.plot.polyCoef = {1.5L, -2.25L, 0.75L, 0.125L, -0.0625L, 0.0009765625L};
    state.plot.precisionKey = '7';  // 260,001 points: 63 presents during the loop
    PlotFunction(state, run == 0 ? PolynomialLoop::kFiltered : PolynomialLoop::kPlain);
    hosts[run].pc = nullptr;
  }
  EXPECT_GT(hosts[0].shown.size(), 60u);
  EXPECT_EQ(hosts[0].shown.size(), hosts[1].shown.size());
  EXPECT_EQ(SharedPrefix(hosts[0], hosts[1]), hosts[1].shown.size());
}

}  // namespace
}  // namespace quadrix::testing

// SPDX-License-Identifier: GPL-3.0-or-later
// The plotter's whole loop at precision "9" (2,600,001 points) for each kind
// of curve, in nanoseconds per point, beside a bare loop that only evaluates
// the same quintic the same way. The difference is what drawing, the bound
// markers, the captions and the loop's own bookkeeping cost. The polynomial
// plots run filtered (as the program does, with the share of points that
// needed Real80) and plain (every point in Real80).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <vector>

#include "frontends/common/driver_directory.h"
#include "graphics/filtered_polynomial.h"
#include "graphics/plotter.h"
#include "graphics/step_table.h"
#include "numbers/sine_cosine.h"
#include "platform/pc.h"
#include "topics/unusual_graphs.h"
#include "program/program.h"

namespace quadrix {
namespace {

// Answers every key wait with SPACE and takes no time.
class BenchHost : public Host {
 public:
  void WaitForKey(KeyQueue& queue) override { queue.PushCode(32); }
  void PollKeys(KeyQueue&) override {}
  void Delay(int) override {}
  void Tone(int) override {}
  void Silence() override {}
};

constexpr std::int64_t kPointsAtNine = 2600001;

// A quintic that stays inside the drawing window over much of −13 … 13.
void SetQuintic(PlotState& s) {
  s.polyCoef = {1.5L, -2.25L, 0.75L, 0.125L, -0.0625L, 0.0009765625L};
}

// The time per point, shown as e.g. "per_point=16.8ns".
void ReportPerPoint(benchmark::State& state) {
  state.counters["per_point"] = benchmark::Counter(
      static_cast<double>(kPointsAtNine), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

struct Fixture {
  Fixture() : drivers(DriverDirectory::Standard()), pc(host, drivers), program(pc) {
    program.plot.precisionKey = '9';
  }
  BenchHost host;
  DriverDirectory drivers;
  Pc pc;
  Program program;
};

void RunPlot(benchmark::State& state, void (*setUp)(PlotState&), PolynomialLoop loop = PolynomialLoop::kFiltered) {
  Fixture f;
  setUp(f.program.plot);
  for (auto _ : state) {
    PlotFunction(f.program, loop);
    benchmark::DoNotOptimize(f.program.plot.plotY);
  }
  ReportPerPoint(state);
}

// The share of the polynomial's points that the filter hands to Real80,
// shown as e.g. "real80_share=12.3u" (parts per million as "u").
void ReportReal80Share(benchmark::State& state, const PlotState& curve) {
  const auto filter = FilteredPolynomial::For(curve.polyCoef, *FindStep('9'));
  if (!filter) {
    state.SkipWithError("the filter does not take the benchmark's curve");
    return;
  }
  std::vector<PointOutcome> outcomes(static_cast<std::size_t>(filter->Points()));
  const std::int64_t inReal80 = filter->Compute(0, filter->Points(), outcomes.data());
  state.counters["real80_share"] = static_cast<double>(inReal80) / static_cast<double>(filter->Points());
}

void SetQuinticWithBounds(PlotState& s) {
  SetQuintic(s);
  s.showBounds = 1;
  s.boundLow = -3;
  s.boundHigh = 4.5L;
}

// A cubic that crosses the window steeply and leaves it at both ends.
void SetCubic(PlotState& s) { s.polyCoef = {0.3L, -7.5L, 0.1L, 0.2L, 0, 0}; }

void RunFilteredPlot(benchmark::State& state, void (*setUp)(PlotState&)) {
  RunPlot(state, setUp);
  PlotState curve;
  setUp(curve);
  ReportReal80Share(state, curve);
}

void BM_PlotQuintic(benchmark::State& state) { RunFilteredPlot(state, SetQuintic); }
void BM_PlotQuinticWithBounds(benchmark::State& state) { RunFilteredPlot(state, SetQuinticWithBounds); }
void BM_PlotCubic(benchmark::State& state) { RunFilteredPlot(state, SetCubic); }
// The same plots with every point in Real80, as the reference.
void BM_PlotQuinticPlain(benchmark::State& state) { RunPlot(state, SetQuintic, PolynomialLoop::kPlain); }
void BM_PlotQuinticWithBoundsPlain(benchmark::State& state) {
  RunPlot(state, SetQuinticWithBounds, PolynomialLoop::kPlain);
}
void BM_PlotCubicPlain(benchmark::State& state) { RunPlot(state, SetCubic, PolynomialLoop::kPlain); }
void BM_PlotSine(benchmark::State& state) {
  RunPlot(state, [](PlotState& s) {
    s.curveKind = 1;
    s.amplitude = 7;
  });
}
void BM_PlotUnusual1(benchmark::State& state) { RunPlot(state, [](PlotState& s) { s.formula = kUnusualFormulas[0]; }); }
void BM_PlotUnusual2(benchmark::State& state) { RunPlot(state, [](PlotState& s) { s.formula = kUnusualFormulas[1]; }); }
void BM_PlotUnusual3(benchmark::State& state) { RunPlot(state, [](PlotState& s) { s.formula = kUnusualFormulas[2]; }); }

// The bare loops: the same x values, the same Real80 expressions in the same
// order, and nothing else (no frame, no drawing, no captions).
template <typename Value>
void RunBare(benchmark::State& state, const PlotState& curve, Value value) {
  PlotState s = curve;
  const Real80 step = FindStep('9')->ToReal80();
  for (auto _ : state) {
    s.plotX = -13;
    for (;;) {
      s.plotY = value(s);
      benchmark::DoNotOptimize(s.plotY);
      s.plotX = s.plotX + step;
      if (s.plotX > 13) break;
    }
  }
  ReportPerPoint(state);
}

void BM_BareQuintic(benchmark::State& state) {
  PlotState curve;
  SetQuintic(curve);
  RunBare(state, curve, [](const PlotState& s) {
    const Real80 x = s.plotX;
    const auto& k = s.polyCoef;
    const Real80 sum = k[5] * x * x * x * x * x + k[4] * x * x * x * x + k[3] * x * x * x +
                       k[2] * x * x + k[1] * x + k[0];
    return sum * -1.0L;
  });
}
// The filter alone on the same quintic: the points' outcomes, block by block
// as the plot takes them, without drawing; the widest lanes this processor
// has, or the two lanes of every target.
void RunFilteredQuinticPoints(benchmark::State& state, FilteredPolynomial::Lanes lanes) {
  PlotState curve;
  SetQuintic(curve);
  const auto filter = FilteredPolynomial::For(curve.polyCoef, *FindStep('9'));
  std::vector<PointOutcome> block(FilteredPolynomial::kBlockPoints);
  for (auto _ : state) {
    for (std::int64_t first = 0; first < filter->Points(); first += FilteredPolynomial::kBlockPoints) {
      const std::int64_t count = std::min(FilteredPolynomial::kBlockPoints, filter->Points() - first);
      benchmark::DoNotOptimize(filter->Compute(first, count, block.data(), lanes));
    }
    benchmark::ClobberMemory();
  }
  ReportPerPoint(state);
}
void BM_FilteredQuinticPoints(benchmark::State& state) {
  RunFilteredQuinticPoints(state, FilteredPolynomial::Lanes::kWidest);
}
void BM_FilteredQuinticPointsTwoLanes(benchmark::State& state) {
  RunFilteredQuinticPoints(state, FilteredPolynomial::Lanes::kTwo);
}
void BM_BareSine(benchmark::State& state) {
  PlotState curve;
  curve.amplitude = 7;
  RunBare(state, curve, [](const PlotState& s) { return (-s.amplitude) * Sin(s.plotX); });
}
void BM_BareUnusual1(benchmark::State& state) {
  RunBare(state, PlotState{}, [](const PlotState& s) {
    const Real80 x = s.plotX;
    const Real80 sine = Sin(x);
    return sine * (-x);
  });
}
void BM_BareUnusual2(benchmark::State& state) {
  RunBare(state, PlotState{}, [](const PlotState& s) {
    const Real80 x = s.plotX;
    const Real80 sine = Sin(x);
    const Real80 inner = sine + x;
    const Real80 angle = x - Fabs(inner);
    return Cos(angle) * -4.0L;
  });
}
void BM_BareUnusual3(benchmark::State& state) {
  RunBare(state, PlotState{}, [](const PlotState& s) {
    const Real80 x = s.plotX;
    const Real80 sine = Sin(x);
    const Real80 doubled = Fabs(x) + x;
    const Real80 product = sine * Cos(doubled);
    const Real80 angle = x - product;
    return Sin(angle) * -5.0L;
  });
}

BENCHMARK(BM_BareQuintic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilteredQuinticPoints)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilteredQuinticPointsTwoLanes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareUnusual1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareUnusual2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareUnusual3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlotQuintic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlotQuinticWithBounds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlotCubic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlotQuinticPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlotQuinticWithBoundsPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlotCubicPlain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlotSine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlotUnusual1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlotUnusual2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlotUnusual3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quadrix

BENCHMARK_MAIN();

// The plotter's whole loop at precision "9" (2,600,001 points) for each kind
// of curve, in nanoseconds per point, beside a bare loop that only evaluates
// the same quintic the same way. The difference is what drawing, the bound
// markers, the captions and the loop's own bookkeeping cost.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <deque>

#include "frontends/common/driver_directory.h"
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

void RunPlot(benchmark::State& state, void (*setUp)(PlotState&)) {
  Fixture f;
  setUp(f.program.plot);
  for (auto _ : state) {
    PlotFunction(f.program);
    benchmark::DoNotOptimize(f.program.plot.plotY);
  }
  ReportPerPoint(state);
}

void BM_PlotQuintic(benchmark::State& state) { RunPlot(state, SetQuintic); }
void BM_PlotQuinticWithBounds(benchmark::State& state) {
  RunPlot(state, [](PlotState& s) {
    SetQuintic(s);
    s.showBounds = 1;
    s.boundLow = -3;
    s.boundHigh = 4.5L;
  });
}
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
BENCHMARK(BM_BareSine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareUnusual1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareUnusual2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareUnusual3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlotQuintic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlotQuinticWithBounds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlotSine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlotUnusual1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlotUnusual2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlotUnusual3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quadrix

BENCHMARK_MAIN();

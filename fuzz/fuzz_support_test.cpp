// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the fuzzers' own parts: the key dialects, the MPFR reference for
// number input, and the watchdog's invariants. A fault here would let the
// fuzzers pass what they should catch.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "fuzz/cached_drivers.h"
#include "fuzz/key_stream.h"
#include "fuzz/number_oracle.h"
#include "fuzz/watchdog_host.h"
#include "graphics/plotter.h"
#include "shell/console_helpers.h"
#include "shell/parse_real.h"
#include "support/fake_host.h"
#include "support/memory_drivers.h"

namespace quadrix::fuzz {
namespace {

KeyCodes Keys(const std::string& input) {
  return KeysFromFuzzInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

TEST(KeyStream, EveryDialectStartsWithTheSpaceToTheMenu) {
  EXPECT_EQ(Keys(""), (KeyCodes{32}));
  EXPECT_EQ(Keys("S1{Enter}{F1}"), (KeyCodes{32, '1', 13, 0, 59}));
  EXPECT_EQ(Keys(std::string("R\0\xff", 3)), (KeyCodes{32, 0, 255}));
  // A script that does not parse is typed as raw codes.
  EXPECT_EQ(Keys("S{Nope"), (KeyCodes{32, '{', 'N', 'o', 'p', 'e'}));
  // Digit-heavy: low bytes are digits, the top eight two-part keys.
  EXPECT_EQ(Keys(std::string("D\x00\x13\xc8\xf8", 5)), (KeyCodes{32, '0', '9', 13, 0, 59}));
  // Tokens: a number and its Enter.
  EXPECT_EQ(Keys(std::string("T\x01", 2)), (KeyCodes{32, '1', 13}));
}

TEST(NumberReference, RecognisesTheAcceptedForm) {
  struct Case {
    const char* line;
    ParseOutcome outcome;
  };
  const Case cases[] = {
      {"", ParseOutcome::kEmpty},          {" \t\x01", ParseOutcome::kEmpty},
      {"5", ParseOutcome::kNumber},        {"  -2.5 rest", ParseOutcome::kNumber},
      {".", ParseOutcome::kNumber},        {"-.", ParseOutcome::kNumber},
      {"5.", ParseOutcome::kNumber},       {".5E+3", ParseOutcome::kNumber},
      {"1e4998", ParseOutcome::kRejected},  // beyond Real80
      {"1e-4998", ParseOutcome::kNumber},  {"1e4999", ParseOutcome::kRejected},
      {"1e-4999", ParseOutcome::kRejected}, {"-", ParseOutcome::kRejected},
      {"e5", ParseOutcome::kRejected},     {"1e", ParseOutcome::kRejected},
      {"1e+", ParseOutcome::kRejected},    {"1,5", ParseOutcome::kNumber},
      {"1.2.3", ParseOutcome::kRejected},  {"--1", ParseOutcome::kRejected},
      {"1,,5", ParseOutcome::kRejected},
  };
  for (const Case& c : cases) EXPECT_EQ(ReferenceParse(c.line).outcome, c.outcome) << c.line;
}

TEST(NumberReference, RoundsToNearestReal80WithTiesToEven) {
  struct Case {
    const char* line;
    Real80 value;
  };
  const Case cases[] = {
      {"0.1", 0.1L},
      {"18446744073709551617", 18446744073709551616.0L},  // 2^64 + 1: tie, down to even
      {"18446744073709551619", 18446744073709551620.0L},  // 2^64 + 3: tie, up to even
      {"1.18973149535723176502e4932", LDBL_MAX},
      {"3.6451995318824746025e-4951", LDBL_TRUE_MIN},
      {"1.9e-4951", LDBL_TRUE_MIN},  // above half the smallest subnormal
      {"1.8e-4951", 0.0L},           // below it
      {"-0", -0.0L},
  };
  for (const Case& c : cases) {
    const ParsedLine parsed = ReferenceParse(c.line);
    EXPECT_EQ(parsed.outcome, ParseOutcome::kNumber) << c.line;
    EXPECT_EQ(parsed.value, c.value) << c.line;
    EXPECT_EQ(std::signbit(parsed.value), std::signbit(c.value)) << c.line;
  }
  // Half an ulp above the largest Real80 overflows.
  EXPECT_EQ(ReferenceParse("1.18973149535723176509e4932").outcome, ParseOutcome::kRejected);
}

TEST(WatchdogInvariants, FlagsLeftSetAtTheMenuPrompt) {
  testing::FakeHost host;
  testing::MemoryDrivers drivers;
  Pc pc(host, drivers);
  Program program(pc);
  pc.SetTextMode();
  WriteAt(pc.text, 1, 16, "Bitte die gewünschte Nummer eingeben ---->");
  pc.text.GotoXY(43, 16);
  EXPECT_EQ(CheckAtKeyRead(program), "");
  program.plot.curveKind = 2;
  EXPECT_EQ(CheckAtKeyRead(program), "curveKind not reset at the menu");
  program.plot.curveKind = 0;
  program.plot.showBounds = 1;
  EXPECT_EQ(CheckAtKeyRead(program), "showBounds not reset at the menu");
  // Elsewhere than at the menu the flags are the topics' business.
  pc.text.GotoXY(1, 1);
  EXPECT_EQ(CheckAtKeyRead(program), "");
}

TEST(WatchdogHost, AbortsWhenAPlotNeverEnds) {
  EXPECT_DEATH(
      {
        WatchdogHost host(KeyCodes{});
        for (;;) host.Present();
      },
      "computing between two key reads beyond the budget");
  EXPECT_DEATH(
      {
        WatchdogHost host(KeyCodes{});
        for (;;) host.Delay(100);
      },
      "virtual time between two key reads beyond the budget");
}

TEST(WatchdogHost, AKeyReadRenewsTheBudget) {
  WatchdogHost host(KeyCodes(2000, 'x'));
  for (int key = 0; key < 2000; ++key) {
    for (int i = 0; i < 900; ++i) host.Present();
    host.BeforeKeyRead();
  }
  EXPECT_EQ(host.MostPresentsBetweenKeys(), 900);
}

// The budget against the real plotter: the heaviest legitimate plot stays
// well inside it, and a plot whose step is 0 (a precision key without a
// step, before any plot of the run) ends after its first point.
struct PlotRun {
  explicit PlotRun(char precisionKey) : host(KeyCodes{' '}), pc(host, CachedDrivers::Instance()), program(pc) {
    host.Watch(program);
    program.plot.precisionKey = precisionKey;
    program.plot.polyCoef[1] = 1;
  }
  WatchdogHost host;
  Pc pc;
  Program program;
};

TEST(WatchdogHost, APlotAtPrecisionNineStaysInsideTheBudget) {
  PlotRun run('9');
  PlotFunction(run.program);
  EXPECT_GT(run.host.MostPresentsBetweenKeys(), 600);
  EXPECT_LT(run.host.MostPresentsBetweenKeys(), ComputeBudget{}.presentsBetweenKeys);
}

TEST(WatchdogHost, APlotWithoutAStepEndsInsideTheBudget) {
  PlotRun run('x');
  PlotFunction(run.program);
  EXPECT_LT(run.host.MostPresentsBetweenKeys(), 3);
}

}  // namespace
}  // namespace quadrix::fuzz

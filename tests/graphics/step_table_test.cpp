// SPDX-License-Identifier: GPL-3.0-or-later
// The plotter's stored steps: each row's bytes decode to the value the step
// table gives, and stepping from −13 to 13 by it gives the table's number of
// points and last x. The significands and exponents below were worked out by
// hand from the bytes (1.fraction × 2^39, exponent − 129 − 39); the decimal
// values and the point counts are those of the program's step table.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "graphics/graphics_state.h"
#include "graphics/plotter.h"
#include "graphics/step_table.h"
#include "support/fake_host.h"
#include "support/memory_drivers.h"

namespace quadrix {
namespace {

struct StepCase {
  char key;
  Real48 bytes;
  std::uint64_t significand;  // 40 bits, the top one the hidden 1
  int exponent;               // value = significand × 2^exponent
  const char* value;          // 20 significant digits
  long points;
  const char* lastX;          // as many decimals as the table gives
};

constexpr StepCase kSteps[] = {
    {'0', {{0x81, 0x00, 0x00, 0x00, 0x00, 0x00}}, 0x8000000000, -39, "1", 27, "13"},
    {'1', {{0x80, 0x00, 0x00, 0x00, 0x00, 0x00}}, 0x8000000000, -40, "0.5", 53, "13"},
    {'2', {{0x7C, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}}, 0xCCCCCCCCCD, -44, "0.050000000000011368684", 520,
     "12.9500000000059"},
    {'3', {{0x7A, 0x71, 0x3D, 0x0A, 0xD7, 0x23}}, 0xA3D70A3D71, -46, "0.010000000000005115908", 2600,
     "12.9900000000133"},
    {'4', {{0x79, 0x71, 0x3D, 0x0A, 0xD7, 0x23}}, 0xA3D70A3D71, -47, "0.0050000000000025579538", 5200,
     "12.9950000000133"},
    {'5', {{0x77, 0x8D, 0x97, 0x6E, 0x12, 0x03}}, 0x83126E978D, -49, "0.00099999999999944577667", 26001,
     "12.99999999998559"},
    {'6', {{0x76, 0x8D, 0x97, 0x6E, 0x12, 0x03}}, 0x83126E978D, -50, "0.00049999999999972288833", 52001,
     "12.99999999998559"},
    {'7', {{0x73, 0xE2, 0x58, 0x17, 0xB7, 0x51}}, 0xD1B71758E2, -53, "9.9999999999988986588e-05", 260001,
     "12.99999999999714"},
    {'8', {{0x72, 0xE2, 0x58, 0x17, 0xB7, 0x51}}, 0xD1B71758E2, -54, "4.9999999999994493294e-05", 520001,
     "12.99999999999714"},
    {'9', {{0x70, 0x1B, 0x47, 0xAC, 0xC5, 0x27}}, 0xA7C5AC471B, -56, "9.9999999999961231012e-06", 2600001,
     "12.99999999998992"},
};

std::string Printed(const char* format, int digits, Real80 value) {
  char text[64];
  std::snprintf(text, sizeof text, format, digits, static_cast<long double>(value));
  return text;
}

int DecimalsOf(const std::string& number) {
  const std::size_t point = number.find('.');
  return point == std::string::npos ? 0 : static_cast<int>(number.size() - point - 1);
}

TEST(StepTableTest, EveryRowIsStoredAndDecodesExactly) {
  ASSERT_EQ(std::size(kSteps), kStepTable.size());
  for (std::size_t i = 0; i < kStepTable.size(); ++i) {
    const StepCase& c = kSteps[i];
    SCOPED_TRACE(std::string("key ") + c.key);
    EXPECT_EQ(kStepTable[i].key, c.key);
    EXPECT_EQ(kStepTable[i].step, c.bytes) << kStepTable[i].step.ToString();
    const Real80 exact = Ldexp(static_cast<Real80>(c.significand), c.exponent);
    EXPECT_EQ(c.bytes.ToReal80(), exact);
    EXPECT_EQ(Printed("%.*Lg", 20, exact), c.value);
  }
}

// The plotter's loop: the first point at −13, then x := x + step until x > 13.
TEST(StepTableTest, SteppingFromMinus13GivesTheTablesPointsAndLastX) {
  for (const StepCase& c : kSteps) {
    SCOPED_TRACE(std::string("key ") + c.key);
    const Real80 step = FindStep(c.key)->ToReal80();
    long points = 0;
    Real80 last = 0;
    for (Real80 x = -13;; x = x + step) {
      if (x > 13) break;
      last = x;
      ++points;
    }
    EXPECT_EQ(points, c.points);
    const std::string lastX = c.lastX;
    EXPECT_EQ(Printed("%.*Lf", DecimalsOf(lastX), last), lastX);
  }
}

TEST(StepTableTest, StepForPrecisionTakesTheKeysRowAndKeepsTheStepForOtherKeys) {
  testing::FakeHost host;
  testing::MemoryDrivers drivers;
  Pc pc(host, drivers);
  GraphicsState state(pc);
  PlotState& s = state.plot;

  s.precisionKey = 0;  // before the first plot of a run: the step stays 0
  StepForPrecision(state);
  EXPECT_EQ(s.plotStep, Real48{});

  for (const StepCase& c : kSteps) {
    s.precisionKey = c.key;
    StepForPrecision(state);
    EXPECT_EQ(s.plotStep, c.bytes) << c.key;
  }
  for (const char other : {'/', ':', 'a', ' ', '\r'}) {
    s.plotStep = kStepTable[3].step;
    s.precisionKey = other;
    StepForPrecision(state);
    EXPECT_EQ(s.plotStep, kStepTable[3].step) << static_cast<int>(other);
  }
}

}  // namespace
}  // namespace quadrix

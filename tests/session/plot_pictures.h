// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Helpers for tests of the plotter's pictures: pixel sets by colour, the
// pixels a curve's points land on, and a reference screen on which a test
// draws what it expects with the graphics service's own primitives.

#include <cmath>
#include <functional>
#include <set>
#include <string_view>
#include <utility>

#include "frontends/common/driver_directory.h"
#include "graphics/step_table.h"
#include "numbers/real.h"
#include "platform/pc.h"
#include "support/fake_host.h"
#include "support/number_checks.h"

namespace quadrix::testing {

using PixelSet = std::set<std::pair<int, int>>;

// The pixels of one colour in rows first … last.
inline PixelSet PixelsOf(const GraphicsScreen& g, int colour, int first = 0, int last = GraphicsScreen::kHeight - 1) {
  PixelSet pixels;
  for (int y = first; y <= last; ++y) {
    for (int x = 0; x < GraphicsScreen::kWidth; ++x) {
      if (g.Pixel(x, y) == colour) pixels.insert({x, y});
    }
  }
  return pixels;
}

// Where the points of a curve land for x from −13 by a precision key's step:
// column 300 + round(25x), row 200 + round(10·plotY), kept when the row lies
// in 2 … 399 and the column on the screen. plotY is −f(x).
inline PixelSet CurvePixels(char precisionKey, const std::function<Real80(Real80)>& plotY) {
  PixelSet pixels;
  const Real80 step = FindStep(precisionKey)->ToReal80();
  for (Real80 x = -13; x <= 13; x = x + step) {
    const Real80 y = plotY(x);
    if (!(y > -214748300.0L && y < 214748300.0L)) continue;
    const long long row = RoundHalfEven(y * 10) + 200;
    const long long column = RoundHalfEven(x * 25) + 300;
    if (row > 1 && row < 400 && column >= 0 && column < GraphicsScreen::kWidth) {
      pixels.insert({static_cast<int>(column), static_cast<int>(row)});
    }
  }
  return pixels;
}

// An open graphics screen with the build's DRV files, for drawing what a test
// expects.
class ReferenceScreen {
 public:
  ReferenceScreen() { pc_.graphics.Open(); }
  GraphicsScreen& g() { return pc_.graphics; }
  Pc& pc() { return pc_; }

  // A text as the service writes it, in one colour and font, on a black screen.
  PixelSet Text(int x, int y, std::string_view text, int colour, GraphicsFont font = GraphicsFont::kDefault) {
    g().Clear();
    g().SetColor(colour);
    g().SetTextStyle(font, 0);
    g().OutTextXY(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), text);
    return PixelsOf(g(), colour);
  }

 private:
  FakeHost host_;
  DriverDirectory drivers_{{"DRV"}};
  Pc pc_{host_, drivers_};
};

}  // namespace quadrix::testing

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One point of the plot in Real80: the polynomial's value, the limit test and
// the rounding to a pixel, as the plotter's loop computes them. The filtered
// polynomial loop falls back to exactly these for the points it cannot decide.

#include <array>
#include <cstdint>

#include "numbers/real.h"

namespace quadrix::plot_point {

// The function frame: origin (300, 200), 25 pixels per unit of x, 10 per unit
// of f(x); the curve is drawn only on rows 2 to 399.
inline constexpr long long kOriginColumn = 300;
inline constexpr long long kOriginRow = 200;
inline constexpr int kColumnsPerUnit = 25;
inline constexpr int kRowsPerUnit = 10;
inline constexpr Real80 kPixelsPerX = kColumnsPerUnit;
inline constexpr Real80 kPixelsPerY = kRowsPerUnit;
inline constexpr std::int32_t kTopRowExcluded = 1;
inline constexpr std::int32_t kBottomRowExcluded = 400;

// Beyond this plotY × 10 + 200 would leave the 32-bit range.
inline constexpr int kPlotLimitWhole = 214748300;
inline constexpr Real80 kPlotLimit = kPlotLimitWhole;

inline constexpr Real80 kFirstX = -13;
inline constexpr Real80 kLastX = 13;

// −f(x) of the quintic with coefficients k[0..5]: each term multiplied out
// from the left, summed from the x^5 term down; zero terms included.
inline Real80 NegatedPolynomial(const std::array<Real80, 6>& k, Real80 x) {
  const Real80 sum = k[5] * x * x * x * x * x + k[4] * x * x * x * x + k[3] * x * x * x +
                     k[2] * x * x + k[1] * x + k[0];
  return sum * -1.0L;
}

// −214748300 < y < 214748300, written so that a value that is not a number
// fails the test too.
inline bool InDrawingRange(Real80 y) { return y > -kPlotLimit && y < kPlotLimit; }

// A point's pixel: pixelX = round(x × 25) + 300 and pixelY = round(y × 10) +
// 200, 32-bit.
struct PixelPosition {
  std::int32_t x = 0;
  std::int32_t y = 0;
  bool operator==(const PixelPosition&) const = default;
};

// Precondition: |y| < kPlotLimit, so that the row fits.
inline std::int32_t PixelColumn(Real80 x) {
  return static_cast<std::int32_t>(RoundHalfEven(x * kPixelsPerX) + kOriginColumn);
}
inline PixelPosition PixelOf(Real80 x, Real80 y) {
  return {PixelColumn(x), static_cast<std::int32_t>(RoundHalfEven(y * kPixelsPerY) + kOriginRow)};
}

// The window's rows, 2 to 399.
inline bool InWindowRows(std::int32_t row) { return kTopRowExcluded < row && row < kBottomRowExcluded; }

}  // namespace quadrix::plot_point

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The polynomial plot's points, decided in hardware double where a rigorous
// error bound makes the answer certain, and in Real80 only for the points the
// bound leaves open. Every point comes out as the plain Real80 loop computes
// it: the same limit test, the same pixel. filtered_polynomial.cpp gives the
// reasons.

#include <array>
#include <cstdint>
#include <limits>
#include <optional>

#include "graphics/plot_point.h"
#include "numbers/real.h"

namespace quadrix {

// What drawing needs of one point: its pixel, or that its value failed the
// limit test.
struct PointOutcome {
  static constexpr std::int32_t kBeyondLimit = std::numeric_limits<std::int32_t>::min();
  std::int32_t column = 0;
  std::int32_t row = kBeyondLimit;
  bool InRange() const { return row != kBeyondLimit; }
  bool operator==(const PointOutcome&) const = default;
};

class FilteredPolynomial {
 public:
  // The filter for the quintic k[0..5] stepped by `step` from −13, or nothing
  // where the plain loop has to run: a coefficient that is not a finite
  // normal Real80 (or zero), one of magnitude 2^1000 or more, or a step that
  // is not positive or lies outside 2^−19 up to (not including) 2, where
  // every step of the table lies.
  static std::optional<FilteredPolynomial> For(const std::array<Real80, 6>& k, const Real48& step);

  // The number of points the loop computes: x = −13 + i × step for
  // i = 0 … Points() − 1, the last x not above 13.
  std::int64_t Points() const { return points_; }
  // x of point i, exact; X(Points()) is the first sum beyond 13.
  Real80 X(std::int64_t i) const;
  // plotY of point i as the plain loop computes it.
  Real80 NegatedValue(std::int64_t i) const { return plot_point::NegatedPolynomial(k_, X(i)); }

  // The outcomes of points first … first + count − 1 into out; returns how
  // many of them needed Real80. Blocks of this many points at a time share
  // one radius.
  static constexpr std::int64_t kBlockPoints = 4096;  // a multiple of 4
  // Both lane widths give the same outcomes; the widest is four points at a
  // time with AVX2 on x86-64, two elsewhere.
  enum class Lanes { kTwo, kWidest };
  std::int64_t Compute(std::int64_t first, std::int64_t count, PointOutcome* out, Lanes lanes = Lanes::kWidest) const;

  // The double estimates of point i, and a radius around them that holds
  // the Real80 values (exposed for the tests of the bound).
  struct Estimate {
    double negatedValue;  // ≈ plotY
    double tenfold;       // ≈ plotY × 10
    double column;        // ≈ x × 25
  };
  Estimate EstimateAt(std::int64_t i) const { return EstimateFor(EstimatedX(i)); }
  // x of point i in double as the estimates build it, from the first point
  // of its block and whole steps; always the correctly rounded x.
  double EstimatedX(std::int64_t i) const;
  // Holds |plotY − negatedValue| and |plotY × 10 − tenfold| (both in Real80)
  // for every point whose double x has a magnitude at most maxAbsX.
  double Radius(double maxAbsX) const;
  // Holds |x × 25 − column| for every point.
  static constexpr double kColumnRadius = 0x1p-42;

 private:
  FilteredPolynomial() = default;
  double DoubleX(std::int64_t i) const { return static_cast<double>(firstUnits_ + i * stepUnits_) * unit_; }
  // The step in double, exact: 40 significant bits.
  double DoubleStep() const { return static_cast<double>(stepUnits_) * unit_; }
  // x of point `first` as fl(x) + the exact rest.
  struct SplitX {
    double head;
    double tail;
  };
  SplitX Split(std::int64_t first) const;
  Estimate EstimateFor(double x) const;

  std::array<Real80, 6> k_{};
  std::array<double, 6> kDouble_{};
  std::array<double, 6> kMagnitude_{};
  // x = (firstUnits_ + i × stepUnits_) × unit, exactly.
  std::int64_t firstUnits_ = 0;
  std::int64_t stepUnits_ = 0;
  double unit_ = 0;
  Real80 unitReal80_ = 0;
  std::int64_t points_ = 0;
};

}  // namespace quadrix

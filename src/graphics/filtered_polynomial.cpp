// SPDX-License-Identifier: GPL-3.0-or-later
// The filtered polynomial loop.
//
// The plain loop computes each point in Real80: x by repeated addition of the
// step, S = k5·x·x·x·x·x + k4·x·x·x·x + … + k0 term by term from the left,
// plotY = S × −1, the limit test |plotY| < 214748300, and the pixel
// (round(x × 25) + 300, round(plotY × 10) + 200). Here each point is first
// estimated in double, with a radius that provably holds the Real80 values;
// where the answer is the same for everything inside the radius it is taken,
// otherwise the point is computed the plain way.
//
// Why x is exact. A Real48 step has 40 significant bits, so it is a multiple
// of its unit 2^q (q = exponent − 168; 2^−56 for the finest key), and so are
// −13 and every sum of steps. The sums stay below 32 in magnitude, so each has
// at most 5 − q ≤ 63 significant bits and every Real80 addition is exact:
// point i lies at X = −13 + i × step = (−13·2^−q + i·s)·2^q, s the step's
// 40-bit significand. That integer fits an int64, so both loops see the same X.
// In double, X of the first point of a block is split into h = fl(X) and the
// exact rest t (at most 2^7 units); point j of the block is h + (t + j·s),
// where j·s and t + j·s are whole numbers of units below 2^53 and so exact,
// and only the last sum rounds: x̂ = fl(X) = X(1 + β), |β| ≤ u = 2^−53.
//
// Why the radius holds the Real80 value. Let v = 2^−64, γn(w) = nw/(1 − nw),
// P = Σ kj·X^j and A = Σ |kj|·|X|^j. In the Real80 loop each term takes j
// roundings, |Tj − kj·X^j| ≤ γj(v)|kj||X|^j, and the five additions from the
// left cost at most γ5(v)·Σ|Tj|, so |S − P| ≤ γ10(v)·A. In double the
// coefficients are rounded once, k̂j = kj(1 + αj), |αj| ≤ u, and each term
// k̂j·x̂^j passes through at most 8 roundings on its way into the double value
// D (Estrin's scheme, see DoubleValue), so with the conversions
// |D − P| ≤ γ14(u)·A and |S − D| ≤ 14.01u·A. plotY × 10 is rounded once more
// in Real80 (v·10|S|) and in double (u·10|D|): the two tenfolds differ by at
// most 151u·A. A is bounded from above by Horner's rule on |k̂j| at an upper
// bound of |x| over the block (off by a factor of at most 1 + 2^−48 with the
// conversions); the radius, 2^−44 = 512u times that, covers 151u·A with room
// to spare.
// Underflow adds at most about 2^−1040 in absolute terms (a coefficient below
// double's range, a subnormal product, multiplied by |x|^5 ≤ 2^20, and
// Real80's own subnormals far below that); the radius adds 2^−900. Overflow,
// infinities and NaNs cannot happen: every |kj| < 2^1000 and |x| < 17, so all
// values stay below 2^1024 in double and Real80 alike.
//
// Why a decided point equals the plain loop's. With r the radius and
// |plotY − (−D)| ≤ r, each block takes the double next below fl(L − r) and the
// one next above fl(L + r), which lie below L − r and above L + r exactly
// (L = 214748300). If |D| is below the first, |D| + r < L, so |plotY| < L and
// the point is in range; if |D| is above the second, |plotY| > L and it is
// not. Otherwise Real80 decides. For the row, n is the integer nearest the
// double tenfold t, and t − n is exact (Sterbenz: n and t lie within a factor
// two, or n = 0); if |t − n| is below the double next below fl(1/2 − r), the
// Real80 tenfold lies strictly between n − 1/2 and n + 1/2, so it rounds to n
// with no tie to break and the row is n + 200, exactly the plain loop's. The
// column goes the same way with its own radius,
// |fl80(25X) − fl(25x̂)| ≤ 25·16·(2u + v)(1 + u) < 2^−42, and 1/2 − 2^−42 is
// a double. The window test 1 < row < 400 then needs nothing more, since the
// row is exact.
//
// Double arithmetic here must be the IEEE operations as written: no fused
// multiply-adds (-ffp-contract=off) and no excess precision.

#include "graphics/filtered_polynomial.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

#include "numbers/real80_bits.h"

static_assert(FLT_EVAL_METHOD == 0, "double arithmetic must round to double at every operation");
static_assert(DBL_MANT_DIG == 53, "double must be IEEE binary64");

namespace quadrix {
namespace {

using plot_point::kOriginColumn;
using plot_point::kOriginRow;

constexpr double kLimit = plot_point::kPlotLimitWhole;
constexpr double kRadiusPerMagnitude = 0x1p-44;
constexpr double kUnderflowSlack = 0x1p-900;
// A bound on |x̂| a little above the largest one, covering X ≤ x̂(1 + 2u).
constexpr double kAbsXAllowance = 1 + 0x1p-50;
// Coefficients from this magnitude on go to the plain loop.
constexpr int kLargestCoefficientExponent = 1000;

// The step's exponent byte: 2^(e − 129) × (1 + fraction); units 2^(e − 168).
// From 110 on the integers below fit an int64; up to 129 the step stays
// below 2 and the sums below 32.
constexpr int kSmallestStepExponent = 110;
constexpr int kLargestStepExponent = 129;
constexpr int kUnitExponentOffset = 168;

// For |v| < 2^31, v + 1.5·2^52 holds the integer nearest v in its low 32
// bits, and less 1.5·2^52 again is that integer as a double (the tie's
// direction does not matter here: a value that close to a half is never
// decided).
constexpr double kRoundingShift = 0x1.8p52;
// Marks a point that Real80 has to decide; no row of a point in range.
constexpr std::int32_t kOpenRow = std::numeric_limits<std::int32_t>::max();

// Four-lane vectors are passed between functions built without AVX here,
// which GCC warns changes their calling convention; all of them are inlined
// into the one AVX2 function, and none leaves this file. (GCC gives the
// warning as it generates code, after the whole file, so it is off for all
// of it.)
#pragma GCC diagnostic ignored "-Wpsabi"

// std::bit_cast, which the web build's C++ library lacks.
template <typename To, typename From>
[[gnu::always_inline]] inline To BitCast(From v) {
  return __builtin_bit_cast(To, v);
}

// A point's outcome as one word: the column in the low half, the row above.
static_assert(sizeof(PointOutcome) == 8 && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__);
constexpr std::uint64_t kLow32 = 0xFFFFFFFF;
constexpr std::uint64_t kBeyondWord = std::uint64_t{static_cast<std::uint32_t>(PointOutcome::kBeyondLimit)} << 32;
constexpr std::uint64_t kOpenWord = std::uint64_t{static_cast<std::uint32_t>(kOpenRow)} << 32;

// The quintic in double, for one point or a vector of them, by Estrin's
// scheme: each term goes through at most 8 roundings (k5·x^5: the product
// k5·x, the sum with k4, x^4 with three, the product, two sums), and the
// chain of dependent operations is half as long as Horner's rule's.
template <typename T, typename K>
[[gnu::always_inline]] inline T DoubleValue(const K& k, T x) {
  const T x2 = x * x;
  const T x4 = x2 * x2;
  return ((k[5] * x + k[4]) * x4 + (k[3] * x + k[2]) * x2) + (k[1] * x + k[0]);
}
constexpr double kTenfoldOfNegated = -plot_point::kRowsPerUnit;  // plotY × 10 = value × −10
constexpr double kColumnsPerX = plot_point::kColumnsPerUnit;
// |x × 25 − column| below this decides the column.
constexpr double kColumnSlack = 0.5 - FilteredPolynomial::kColumnRadius;

// Bounds that are sure to lie on one side of an exact sum: the double next
// to the rounded one, away from the side that matters.
double Below(double rounded) { return std::nextafter(rounded, -std::numeric_limits<double>::infinity()); }
double Above(double rounded) { return std::nextafter(rounded, std::numeric_limits<double>::infinity()); }

// What one block's points share: x of its first point split into a double
// and the exact rest, and the thresholds that follow from its radius r.
struct BlockPlan {
  double head;          // fl(x of the first point)
  double tail;          // x of the first point − head, exact
  double step;          // the step, exact
  double withinBelow;   // |value| below this is below L − r: in range
  double beyondAbove;   // |value| above this is above L + r: beyond
  double rowSlack;      // |tenfold − nearest| below this is below 1/2 − r
};

// The block's points lanes at a time, without a branch, into out; returns a
// word that is zero if no point was left open. Point j of the block has
// x = head + (tail + j × step): j × step is an integer below 2^53 of the
// step's units and so is the sum with tail (at most 2^7 units), both exact,
// so that sum can be carried from one vector to the next by exact additions;
// the one rounding left gives x̂ = fl(X), the correctly rounded x.
template <typename Vectors>
[[gnu::always_inline]] inline std::uint64_t DecideLanes(const BlockPlan& plan, const std::array<double, 6>& kDouble,
                                                        std::int64_t count, PointOutcome* out) {
  using Doubles = typename Vectors::Doubles;
  using Words = typename Vectors::Words;
  using Bits = typename Vectors::Bits;
  constexpr int kLanes = sizeof(Doubles) / sizeof(double);
  // Everything the loop reads, as local vectors: a store through out could
  // otherwise make the compiler load it again at every step.
  std::array<Doubles, 6> k;
  for (std::size_t j = 0; j < k.size(); ++j) k[j] = Doubles{} + kDouble[j];
  const Doubles head = Doubles{} + plan.head;
  const Doubles withinBelow = Doubles{} + plan.withinBelow;
  const Doubles beyondAbove = Doubles{} + plan.beyondAbove;
  const Doubles rowSlack = Doubles{} + plan.rowSlack;
  const Doubles stride = Doubles{} + plan.step * kLanes;
  Doubles offset;
  for (int l = 0; l < kLanes; ++l) offset[l] = plan.tail + plan.step * l;
  const auto abs = [](Doubles v) __attribute__((always_inline)) {
    return BitCast<Doubles>(BitCast<Words>(v) & 0x7FFFFFFFFFFFFFFF);
  };
  Bits open{};
  const auto decide = [&]() __attribute__((always_inline)) {
    const Doubles x = head + offset;
    offset += stride;
    const Doubles value = DoubleValue(k, x);
    const Doubles tenfold = value * kTenfoldOfNegated;
    const Doubles scaledX = x * kColumnsPerX;
    const Doubles magnitude = abs(value);
    // The integers nearest, as doubles and in the low 32 bits.
    const Doubles rowShifted = tenfold + kRoundingShift;
    const Doubles columnShifted = scaledX + kRoundingShift;
    const Bits rowSure = BitCast<Bits>(abs(tenfold - (rowShifted - kRoundingShift)) < rowSlack);
    const Bits columnSure = BitCast<Bits>(abs(scaledX - (columnShifted - kRoundingShift)) < kColumnSlack);
    const Bits beyond = BitCast<Bits>(magnitude > beyondAbove);
    const Bits decided = BitCast<Bits>(magnitude < withinBelow) & rowSure & columnSure;
    open |= ~(decided | beyond);
    // Each point as its 8 bytes: the column in the low 32 bits of its word
    // (the low bits of the shifted sum are the integer), the row above.
    const Bits pixels = ((BitCast<Bits>(columnShifted) + static_cast<std::uint64_t>(kOriginColumn)) & kLow32) |
                        ((BitCast<Bits>(rowShifted) + static_cast<std::uint64_t>(kOriginRow)) << 32);
    // kOpenWord and kBeyondWord differ in the upper half alone.
    const Bits undecided = kOpenWord ^ (beyond & (kOpenWord ^ kBeyondWord));
    // Masks rather than ?:, which GCC takes apart lane by lane without SSE4.1.
    return (decided & pixels) | (~decided & undecided);
  };
  std::int64_t j = 0;
  for (; j + kLanes <= count; j += kLanes) {
    const Bits outcomes = decide();
    std::memcpy(static_cast<void*>(&out[j]), &outcomes, sizeof outcomes);
  }
  if (j < count) {
    // The last few: lanes past the end are computed and dropped. If one of
    // them counts as open, the scan for open points just finds nothing more.
    const Bits outcomes = decide();
    std::memcpy(static_cast<void*>(&out[j]), &outcomes, static_cast<std::size_t>(count - j) * sizeof(PointOutcome));
  }
  std::uint64_t any = 0;
  for (int l = 0; l < kLanes; ++l) any |= open[l];
  return any;
}

// The compiler's vector types of two and four lanes; a comparison gives a
// lane of all ones or zeros.
struct TwoLanes {
  using Doubles = double __attribute__((vector_size(16)));
  using Words = std::int64_t __attribute__((vector_size(16)));
  using Bits = std::uint64_t __attribute__((vector_size(16)));
};
struct FourLanes {
  using Doubles = double __attribute__((vector_size(32)));
  using Words = std::int64_t __attribute__((vector_size(32)));
  using Bits = std::uint64_t __attribute__((vector_size(32)));
};

// Two lanes suit every target (SSE2, NEON, wasm SIMD or plain code, as the
// target has them); on x86-64 with AVX2 four lanes go at once.
std::uint64_t DecideBaseline(const BlockPlan& plan, const std::array<double, 6>& k, std::int64_t count,
                             PointOutcome* out) {
  return DecideLanes<TwoLanes>(plan, k, count, out);
}
#if defined(__x86_64__) && defined(__GNUC__)
[[gnu::target("avx2")]] std::uint64_t DecideWide(const BlockPlan& plan, const std::array<double, 6>& k,
                                                 std::int64_t count, PointOutcome* out) {
  return DecideLanes<FourLanes>(plan, k, count, out);
}
// Asked once, when first needed; the processor's features are read first,
// which a question asked from a static initializer cannot take for granted.
bool HasWideLanes() {
  static const bool has = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
  return has;
}
#endif

std::uint64_t Decide(const BlockPlan& plan, const std::array<double, 6>& k, std::int64_t count, PointOutcome* out,
                     FilteredPolynomial::Lanes lanes) {
#if defined(__x86_64__) && defined(__GNUC__)
  if (lanes == FilteredPolynomial::Lanes::kWidest && HasWideLanes()) return DecideWide(plan, k, count, out);
#else
  static_cast<void>(lanes);
#endif
  return DecideBaseline(plan, k, count, out);
}

// The coefficient in double, or nothing if the filter cannot take it.
std::optional<double> UsableCoefficient(Real80 k) {
  const Real80Bits bits = ToBits(k);
  const int exponent = bits.BiasedExponent();
  if (exponent == 0) {
    if (bits.significand != 0) return std::nullopt;  // subnormals go the plain way
    return bits.Negative() ? -0.0 : 0.0;
  }
  const bool normal = (bits.significand >> 63) != 0;
  if (exponent == 0x7FFF || !normal || exponent - Real80Bits::kBias >= kLargestCoefficientExponent) {
    return std::nullopt;
  }
  return static_cast<double>(k);
}

}  // namespace

std::optional<FilteredPolynomial> FilteredPolynomial::For(const std::array<Real80, 6>& k, const Real48& step) {
  const int exponent = step.bytes[0];
  const bool negative = (step.bytes[5] & 0x80) != 0;
  if (negative || exponent < kSmallestStepExponent || exponent > kLargestStepExponent) return std::nullopt;

  FilteredPolynomial f;
  f.k_ = k;
  for (std::size_t j = 0; j < k.size(); ++j) {
    const std::optional<double> usable = UsableCoefficient(k[j]);
    if (!usable) return std::nullopt;
    f.kDouble_[j] = *usable;
    f.kMagnitude_[j] = std::fabs(*usable);
  }

  std::int64_t significand = std::int64_t{1} << 39;
  // The fraction's 39 bits; the 40th, the sign, is clear.
  for (int b = 1; b <= 5; ++b) significand |= std::int64_t{step.bytes[b]} << (8 * (b - 1));
  const int unitsPerOneLog2 = kUnitExponentOffset - exponent;
  const std::int64_t unitsPerOne = std::int64_t{1} << unitsPerOneLog2;
  f.stepUnits_ = significand;
  f.firstUnits_ = -13 * unitsPerOne;
  f.points_ = 26 * unitsPerOne / significand + 1;
  f.unit_ = std::ldexp(1.0, -unitsPerOneLog2);
  f.unitReal80_ = Ldexp(Real80{1}, -unitsPerOneLog2);
  return f;
}

Real80 FilteredPolynomial::X(std::int64_t i) const {
  return Real80(static_cast<long long>(firstUnits_ + i * stepUnits_)) * unitReal80_;
}

FilteredPolynomial::Estimate FilteredPolynomial::EstimateFor(double x) const {
  const double value = DoubleValue(kDouble_, x);
  return {-value, value * kTenfoldOfNegated, x * kColumnsPerX};
}

double FilteredPolynomial::Radius(double maxAbsX) const {
  const double x = maxAbsX * kAbsXAllowance;
  const auto& m = kMagnitude_;
  const double magnitude = ((((m[5] * x + m[4]) * x + m[3]) * x + m[2]) * x + m[1]) * x + m[0];
  return magnitude * kRadiusPerMagnitude + kUnderflowSlack;
}

FilteredPolynomial::SplitX FilteredPolynomial::Split(std::int64_t first) const {
  const std::int64_t units = firstUnits_ + first * stepUnits_;
  const double head = static_cast<double>(units) * unit_;
  // head is a whole number of units, within 2^7 of them of x.
  return {head, static_cast<double>(units - static_cast<std::int64_t>(head / unit_)) * unit_};
}

double FilteredPolynomial::EstimatedX(std::int64_t i) const {
  const std::int64_t first = i - i % kBlockPoints;
  const SplitX x = Split(first);
  return x.head + (x.tail + static_cast<double>(i - first) * DoubleStep());
}

std::int64_t FilteredPolynomial::Compute(std::int64_t first, std::int64_t count, PointOutcome* out,
                                         Lanes lanes) const {
  // Longer stretches go block by block.
  if (count > kBlockPoints) {
    std::int64_t open = 0;
    for (std::int64_t done = 0; done < count; done += kBlockPoints) {
      open += Compute(first + done, std::min(kBlockPoints, count - done), out + done, lanes);
    }
    return open;
  }
  if (count <= 0) return 0;
  // |x| is largest at one end of the block.
  const double radius = Radius(std::max(std::fabs(DoubleX(first)), std::fabs(DoubleX(first + count - 1))));
  const std::int64_t firstUnits = firstUnits_ + first * stepUnits_;
  BlockPlan plan;
  const SplitX x = Split(first);
  plan.head = x.head;
  plan.tail = x.tail;
  plan.step = DoubleStep();
  plan.withinBelow = Below(kLimit - radius);
  plan.beyondAbove = Above(kLimit + radius);
  plan.rowSlack = Below(0.5 - radius);
  // First every point as the estimate says; the ones left open are marked.
  if (Decide(plan, kDouble_, count, out, lanes) == 0) return 0;
  // Then the open points in Real80, the plain loop's way.
  std::int64_t inReal80 = 0;
  for (std::int64_t j = 0; j < count; ++j) {
    if (out[j].row != kOpenRow) continue;
    ++inReal80;
    const Real80 x = Real80(static_cast<long long>(firstUnits + j * stepUnits_)) * unitReal80_;
    const Real80 y = plot_point::NegatedPolynomial(k_, x);
    if (plot_point::InDrawingRange(y)) {
      const plot_point::PixelPosition pixel = plot_point::PixelOf(x, y);
      out[j] = {pixel.x, pixel.y};
    } else {
      out[j] = PointOutcome{};
    }
  }
  return inReal80;
}

}  // namespace quadrix

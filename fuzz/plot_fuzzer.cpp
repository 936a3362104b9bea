// SPDX-License-Identifier: GPL-3.0-or-later
// The filtered polynomial loop against the plain Real80 loop on curves the
// fuzzer chooses. An input is
//   byte 0      the precision key ('0' + byte mod 10)
//   bytes 1–4   the first point of a stretch of kStretch points (mod their number)
//   byte 5      bit j set: coefficient j is tame (its exponent taken as a
//               signed offset from 1, its integer bit set), otherwise any bits
//   byte 6      bit 0 set: k0 moved so that one point of the stretch lies on
//               a pixel's edge, as near as Real80 allows; bits 1–7 a nudge
//   byte 7      which point of the stretch that is
//   bytes 8–67  the six coefficients k0 … k5, ten bytes each (sign and
//               exponent last); missing bytes are zero
// Every point's outcome, at both lane widths, must be the plain loop's; a
// difference aborts.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "graphics/filtered_polynomial.h"
#include "graphics/plot_point.h"
#include "graphics/step_table.h"
#include "numbers/real80_bits.h"

namespace {

using namespace quadrix;

constexpr std::int64_t kStretch = 512;
constexpr std::size_t kHeader = 8;
constexpr std::size_t kCoefficientBytes = 10;
constexpr std::size_t kInputBytes = kHeader + 6 * kCoefficientBytes;

Real80 Coefficient(const std::uint8_t* bytes, bool tame) {
  Real80Bits bits;
  std::memcpy(&bits.significand, bytes, 8);
  std::memcpy(&bits.signExponent, bytes + 8, 2);
  if (tame) {
    const auto offset = static_cast<std::int8_t>(bits.signExponent & 0xFF);
    bits.signExponent = static_cast<std::uint16_t>((bits.signExponent & 0x8000) | (Real80Bits::kBias + offset));
    bits.significand |= std::uint64_t{1} << 63;
  }
  return FromBits(bits);
}

PointOutcome Plain(const std::array<Real80, 6>& k, Real80 x) {
  const Real80 y = plot_point::NegatedPolynomial(k, x);
  if (!plot_point::InDrawingRange(y)) return {};
  const plot_point::PixelPosition pixel = plot_point::PixelOf(x, y);
  return {pixel.x, pixel.y};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::array<std::uint8_t, kInputBytes> input{};
  std::memcpy(input.data(), data, std::min(size, input.size()));
  const char key = static_cast<char>('0' + input[0] % 10);
  std::uint32_t start;
  std::memcpy(&start, &input[1], sizeof start);
  std::array<Real80, 6> k;
  for (std::size_t j = 0; j < k.size(); ++j) {
    k[j] = Coefficient(&input[kHeader + j * kCoefficientBytes], ((input[5] >> j) & 1) != 0);
  }
  const Real48& step = *FindStep(key);
  std::optional<FilteredPolynomial> filter = FilteredPolynomial::For(k, step);
  if (!filter) return 0;
  const std::int64_t first = static_cast<std::int64_t>(start) % filter->Points();
  const std::int64_t count = std::min(kStretch, filter->Points() - first);

  if ((input[6] & 1) != 0) {
    const std::int64_t target = first + input[7] % count;
    const Real80 y = filter->NegatedValue(target);
    if (IsFinite(y) && Fabs(y) < 1e9L) {
      const Real80 nudge = Ldexp(Real80(static_cast<int>(input[6] >> 1) - 64), -60);
      k[0] = k[0] + (y - (Floor(y * 10) + 0.5L) / 10) + nudge;
      filter = FilteredPolynomial::For(k, step);
      if (!filter) return 0;
    }
  }

  std::array<PointOutcome, kStretch> two;
  std::array<PointOutcome, kStretch> widest;
  filter->Compute(first, count, two.data(), FilteredPolynomial::Lanes::kTwo);
  filter->Compute(first, count, widest.data(), FilteredPolynomial::Lanes::kWidest);
  for (std::int64_t j = 0; j < count; ++j) {
    const PointOutcome plain = Plain(k, filter->X(first + j));
    for (const PointOutcome& filtered : {two[j], widest[j]}) {
      if (filtered == plain) continue;
      std::fprintf(stderr, "key %c, point %lld: filtered (%d, %d), plain (%d, %d)\n", key,
                   static_cast<long long>(first + j), filtered.column, filtered.row, plain.column, plain.row);
      std::abort();
    }
  }
  return 0;
}

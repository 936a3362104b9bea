// SPDX-License-Identifier: GPL-3.0-or-later
// Sine and cosine of a Real80, correctly rounded to the nearest Real80, the
// same bits in every build.
//
// 1. Argument reduction: |x| = q·π/2 + r with |r| ≤ π/4. |x| is m·2^E with
//    an integer m < 2^64; multiplying m by the bits of 2/π from the one of
//    weight 2^(1−E) on gives |x|·2/π modulo 4 exactly up to the window's end
//    (earlier bits add multiples of 4): the quadrant q and the fraction f,
//    and r = f·π/2. This is exact for every Real80 up to the largest.
// 2. sin r and cos r in fixed point: for |r| ≥ 1/128 from the nearest table
//    step j/128 and the series of the small remainder, otherwise from the
//    series of r itself, scaled so that tiny r keep their precision.
// 3. Rounding: the fast path carries 128 bits and knows its error bound; if
//    the rounding to 64 bits could go either way within that bound (about
//    one argument in 2^50), the exact path does it all again with 512 bits.

#include "numbers/sine_cosine.h"

#include <cstdint>

#include "numbers/fixed_point.h"
#include "numbers/real80_bits.h"
#include "numbers/trig_tables.h"

namespace quadrix {
namespace {

constexpr int kFastWords = 2;    // 128 bits
constexpr int kFastWindow = 4;   // words of 2/π multiplied by m
constexpr int kExactWords = 8;   // 512 bits
constexpr int kExactWindow = 11;
// Bits of cancellation in f (|x| close to a multiple of π/2) that the fast
// path's window still covers; more go the exact path.
constexpr int kFastMostLeadingZeros = 60;
constexpr std::uint64_t kFastErrorUnits = 1 << 8;  // in the last place of the 128 bits
constexpr std::uint64_t kExactErrorUnits = 1 << 12;
// The significand of π/4 truncated to 64 bits: for |x| ≤ this × 2^-64 no
// reduction is needed.
constexpr std::uint64_t kQuarterPiSignificand = 0xC90FDAA22168C234ull;

// r = mantissa × 2^-exponent with mantissa in [0.39, 1).
template <int N>
struct Reduced {
  Fixed<N> mantissa;
  long long exponent = 0;
  unsigned quadrant = 0;
  bool negative = false;  // r < 0
  int leadingZeros = 0;   // of f: the bits lost to cancellation
};

// value = mantissa × 2^-exponent
template <int N>
struct Scaled {
  Fixed<N> mantissa;
  long long exponent = 0;
};

template <int N>
Reduced<N> Unreduced(std::uint64_t m, int weight) {
  std::uint64_t words[N] = {m};
  return {Fixed<N>::FromFraction(words), -(static_cast<long long>(weight) + 64), 0, false, 0};
}

// |x| = m × 2^weight ≥ π/4.
template <int N, int K>
Reduced<N> Reduce(std::uint64_t m, int weight) {
  static_assert(K + 1 >= N);
  // Bit i of 2/π (i ≥ 1) adds m × 2^(weight − i); from i ≤ weight − 2 on
  // that is a multiple of 4.
  const int first = weight - 1 > 1 ? weight - 1 : 1;
  const int base = (first - 1) / 64, offset = (first - 1) % 64;
  std::uint64_t window[K];
  for (int k = 0; k < K; ++k) {
    window[k] = kTwoOverPi[base + k] << offset;
    if (offset != 0) window[k] |= kTwoOverPi[base + k + 1] >> (64 - offset);
  }
  std::uint64_t product[K + 1];  // most significant first
  std::uint64_t carry = 0;
  for (int k = K - 1; k >= 0; --k) {
    const unsigned __int128 t = static_cast<unsigned __int128>(m) * window[k] + carry;
    product[k + 1] = static_cast<std::uint64_t>(t);
    carry = static_cast<std::uint64_t>(t >> 64);
  }
  product[0] = carry;

  // The product is |x|·2/π (mod 4) × 2^point.
  const int point = first + 64 * K - 1 - weight;
  const auto bit = [&](int position) -> unsigned {
    if (position >= 64 * (K + 1)) return 0;
    return (product[K - position / 64] >> (position % 64)) & 1;
  };
  Reduced<N> r;
  r.quadrant = bit(point) | (bit(point + 1) << 1);

  Fixed<K + 1> fraction;  // the bits below the point, as a fraction
  for (int k = 0; k <= K; ++k) fraction.w[k] = product[k];
  fraction = ShiftLeft(fraction, 64 * (K + 1) - point);
  if ((fraction.w[0] >> 63) != 0) {  // f ≥ ½: r = (f − 1)·π/2 from the next quadrant
    r.quadrant = (r.quadrant + 1) & 3;
    r.negative = true;
    Fixed<K + 1> negated;
    for (int k = 0; k <= K; ++k) negated.w[k] = ~fraction.w[k];
    Fixed<K + 1> one{};
    one.w[K] = 1;
    fraction = negated + one;
  }
  r.leadingZeros = LeadingZeros(fraction);
  fraction = ShiftLeft(fraction, r.leadingZeros);
  // f·2^z in [½, 1) times π/4 in [0.39, 0.79); r = f·π/2 = that × 2^(1−z).
  r.mantissa = Fixed<N>::FromFraction(fraction.w.data()) * Fixed<N>::FromFraction(kQuarterPi);
  r.exponent = r.leadingZeros - 1;
  return r;
}

// 1/(2k+1)! and 1/(2k)! for k = 1 … K, for Horner's scheme.
template <int N, int K>
struct SeriesCoefficients {
  Fixed<N> sine[K + 1];
  Fixed<N> cosine[K + 1];
  constexpr SeriesCoefficients() {
    Fixed<N> f = Fixed<N>::One();
    for (int n = 1; n <= 2 * K + 1; ++n) {
      f = DivideBy(f, static_cast<std::uint64_t>(n));
      if (n % 2 == 1) {
        sine[n / 2] = f;
      } else {
        cosine[n / 2] = f;
      }
    }
  }
};

// For t < 2^-14 seven terms reach beyond 2^-128.
constexpr int kFastTerms = 7;
constexpr SeriesCoefficients<kFastWords, kFastTerms> kFastCoefficients;

// sin(√t)/√t = 1 − t/3! + t²/5! − … and cos √t = 1 − t/2! + t²/4! − …
template <int N, int K>
Fixed<N> Horner(const Fixed<N> (&a)[K + 1], const Fixed<N>& t) {
  Fixed<N> acc = a[K];
  for (int k = K - 1; k >= 1; --k) acc = a[k] - t * acc;
  return Fixed<N>::One() - t * acc;
}

// The same series for any t < 1, term by term until the terms vanish.
template <int N>
Fixed<N> SeriesByTerms(const Fixed<N>& t, bool sine) {
  Fixed<N> sum = Fixed<N>::One(), term = Fixed<N>::One();
  for (std::uint64_t k = 1;; ++k) {
    term = DivideBy(term * t, sine ? (2 * k) * (2 * k + 1) : (2 * k - 1) * (2 * k));
    if (term.IsZero()) return sum;
    sum = k % 2 == 1 ? sum - term : sum + term;
  }
}

// sin |r| or cos |r| from the series of r itself.
template <int N, typename Series>
Scaled<N> FromSeries(const Reduced<N>& r, bool sine, Series series) {
  const Fixed<N> t = ShiftRight(r.mantissa * r.mantissa, 2 * r.exponent);
  if (sine) return {r.mantissa * series(t, true), r.exponent};
  return {series(t, false), 0};
}

Scaled<kFastWords> FastSineOrCosine(const Reduced<kFastWords>& r, bool sine) {
  using F = Fixed<kFastWords>;
  const auto series = [](const F& t, bool s) {
    return Horner<kFastWords, kFastTerms>(s ? kFastCoefficients.sine : kFastCoefficients.cosine, t);
  };
  const F magnitude = ShiftRight(r.mantissa, r.exponent);
  const unsigned step = static_cast<unsigned>(magnitude.w[0] >> 56);  // ⌊128·|r|⌋
  if (step == 0) return FromSeries(r, sine, series);
  // sin(a + b) and cos(a + b) for a = step/128 and 0 ≤ b < 1/128.
  F b = magnitude;
  b.w[0] &= (std::uint64_t{1} << 56) - 1;
  const F t = b * b;
  const F sinB = b * series(t, true), cosB = series(t, false);
  const F sinA = F::FromFraction(kSineSteps[step]), cosA = F::FromFraction(kCosineSteps[step]);
  if (sine) return {sinA * cosB + cosA * sinB, 0};
  return {cosA * cosB - sinA * sinB, 0};
}

// Rounds value × (1 ± error) to the nearest Real80; false when the error
// bound leaves the rounding open (never when `force` is set).
template <int N>
bool RoundToReal80(const Scaled<N>& value, std::uint64_t errorUnits, bool negative, Real80Bits& out,
                   bool force = false) {
  static_assert(N >= 2);
  const int zeros = LeadingZeros(value.mantissa);
  const Fixed<N> normal = ShiftLeft(value.mantissa, zeros);
  std::uint64_t kept = normal.w[0];
  // What lies below the kept 64 bits, and the error, in units of 2^-128 of
  // the last kept bit.
  using Wide = unsigned __int128;
  const Wide tail = (Wide{normal.w[1]} << 64) | (N >= 3 ? normal.w[2 % N] : 0);
  Wide error = Wide{errorUnits} << zeros;
  if constexpr (N == 2) {
    error <<= 64;
  } else if constexpr (N == 3) {
    error += 1;
  } else if constexpr (N == 4) {
    error = (error >> 64) + 1;
  } else {
    error = 1;
  }
  const Wide half = Wide{1} << 127;
  const Wide distance = tail > half ? tail - half : half - tail;
  if (distance <= error && !force) return false;
  long long weight = -63 - zeros - value.exponent;
  if (tail > half && ++kept == 0) {
    kept = std::uint64_t{1} << 63;
    ++weight;
  }
  const long long biased = weight + 63 + Real80Bits::kBias;
  out.signExponent = static_cast<std::uint16_t>((negative ? 0x8000 : 0) | biased);
  out.significand = kept;
  return true;
}

Real80 SineOrCosine(Real80 x, bool cosine) {
  const Real80Bits bits = ToBits(x);
  const int biased = bits.BiasedExponent();
  if (biased == 0x7FFF) return x - x;  // NaN for infinities, NaNs stay
  // |x| < 2^-32: sin x = x·(1 − x²/6 …) rounds to x, and for |x| < 2^-33
  // cos x = 1 − x²/2 … rounds to 1 (zero and subnormals among them).
  if (!cosine && biased <= Real80Bits::kBias - 33) return x;
  if (cosine && biased <= Real80Bits::kBias - 34) return 1;

  const std::uint64_t m = bits.significand;
  const int weight = bits.Weight();
  const bool small = biased < Real80Bits::kBias - 1 ||
                     (biased == Real80Bits::kBias - 1 && m <= kQuarterPiSignificand);

  const auto sign = [&](unsigned quadrant, bool rNegative) {
    const bool useSine = ((quadrant & 1) == 0) != cosine;
    bool negative = useSine && rNegative;
    if (cosine) {
      negative ^= quadrant == 1 || quadrant == 2;
    } else {
      negative ^= (quadrant & 2) != 0;
      negative ^= bits.Negative();
    }
    return negative;
  };
  const auto useSine = [&](unsigned quadrant) { return ((quadrant & 1) == 0) != cosine; };

  Real80Bits result;
  const Reduced<kFastWords> fast =
      small ? Unreduced<kFastWords>(m, weight) : Reduce<kFastWords, kFastWindow>(m, weight);
  if (fast.leadingZeros <= kFastMostLeadingZeros &&
      RoundToReal80(FastSineOrCosine(fast, useSine(fast.quadrant)), kFastErrorUnits,
                    sign(fast.quadrant, fast.negative), result)) {
    return FromBits(result);
  }
  const Reduced<kExactWords> exact =
      small ? Unreduced<kExactWords>(m, weight) : Reduce<kExactWords, kExactWindow>(m, weight);
  const auto series = [](const Fixed<kExactWords>& t, bool s) { return SeriesByTerms(t, s); };
  // The exact path has more than 400 bits to spare: its rounding is taken
  // as it comes out.
  RoundToReal80(FromSeries(exact, useSine(exact.quadrant), series), kExactErrorUnits,
                sign(exact.quadrant, exact.negative), result, true);
  return FromBits(result);
}

}  // namespace

Real80 Sin(Real80 x) { return SineOrCosine(x, false); }
Real80 Cos(Real80 x) { return SineOrCosine(x, true); }

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The x87 80-bit extended real in software, for targets whose `long double`
// is not the x87 type (aarch64 and wasm32 have a 128-bit quad).
//
// The format: a sign, a 15-bit biased exponent E and a 64-bit significand
// with its integer bit stored. For 1 ≤ E ≤ 32766 the value is
// significand × 2^(E − 16383 − 63) with the integer bit set; E = 0 holds the
// subnormals (significand × 2^(1 − 16383 − 63)) and zero; E = 32767 holds the
// infinities (significand 2^63) and NaNs. Every operation computes the exact
// result and rounds it once to 64 bits, to nearest with ties to even, as the
// x87 does at its default precision; NaNs follow the x87's rules (an invalid
// operation gives the negative "real indefinite", a NaN operand comes back
// quieted, of two NaNs the larger significand wins).
//
// Encodings the operations never make are taken as the x87 takes them: with
// E ≠ 0 and the integer bit clear (unnormals, pseudo-zeros, pseudo-infinities,
// pseudo-NaNs) an operand is invalid, so arithmetic gives the real indefinite
// whatever the other operand, comparisons are unordered and rounding to an
// integer gives the integer indefinite; with E = 0 and the integer bit set
// (pseudo-denormals) it is the number it reads as, 2^(1 − 16383) × the
// significand's value.
//
// Everything is inline and constexpr: the plotter calls these millions of
// times, and named constants are built at compile time. The operations are
// noexcept, so that a call to one that is not inlined needs no unwinding
// path (with emscripten's exceptions, a trip through JavaScript).

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace quadrix {
namespace soft_real80_detail {

// a × b from four 32 × 32 → 64-bit products.
constexpr unsigned __int128 MulBy32BitParts(std::uint64_t a, std::uint64_t b) noexcept {
  constexpr std::uint64_t kLow32 = 0xFFFFFFFF;
  const std::uint64_t a0 = a & kLow32, a1 = a >> 32, b0 = b & kLow32, b1 = b >> 32;
  const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  const std::uint64_t middle = (p00 >> 32) + (p01 & kLow32) + (p10 & kLow32);  // below 2^34
  const std::uint64_t high = p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32);
  return (static_cast<unsigned __int128>(high) << 64) | ((middle << 32) | (p00 & kLow32));
}

// Checked here on every target, though only wasm32 uses it: the carries
// out of the middle and the largest operands.
constexpr bool MulBy32BitPartsIsExact(std::uint64_t a, std::uint64_t b) {
  return MulBy32BitParts(a, b) == static_cast<unsigned __int128>(a) * b;
}
static_assert(MulBy32BitPartsIsExact(~std::uint64_t{0}, ~std::uint64_t{0}));
static_assert(MulBy32BitPartsIsExact(0xFFFFFFFF, 0xFFFFFFFF00000000));
static_assert(MulBy32BitPartsIsExact(0x8000000000000000, 0x8000000000000001));
static_assert(MulBy32BitPartsIsExact(0x123456789ABCDEF0, 0xFEDCBA9876543210));
static_assert(MulBy32BitPartsIsExact(0xFFFFFFFF80000000, 0x00000001FFFFFFFF));
static_assert(MulBy32BitPartsIsExact(0, 0xFFFFFFFFFFFFFFFF));

}  // namespace soft_real80_detail

class SoftReal80 {
 public:
  static constexpr std::uint16_t kExponentMask = 0x7FFF;
  static constexpr std::uint16_t kSignBit = 0x8000;
  static constexpr int kBias = 16383;
  static constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
  static constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;

  constexpr SoftReal80() = default;
  constexpr SoftReal80(int v) noexcept : SoftReal80(static_cast<long long>(v)) {}
  constexpr SoftReal80(long v) noexcept : SoftReal80(static_cast<long long>(v)) {}
  constexpr SoftReal80(long long v) noexcept {
    const bool negative = v < 0;
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    *this = FromInteger(negative, magnitude);
  }
  constexpr SoftReal80(unsigned v) noexcept : SoftReal80(static_cast<unsigned long long>(v)) {}
  constexpr SoftReal80(unsigned long v) noexcept : SoftReal80(static_cast<unsigned long long>(v)) {}
  constexpr SoftReal80(unsigned long long v) noexcept { *this = FromInteger(false, v); }
  constexpr SoftReal80(double v) noexcept { *this = FromDouble(v); }
  // Exact for every literal whose value has at most 64 significant bits
  // (integers, halves, hexadecimal literals): write other constants in
  // hexadecimal, since a decimal literal is rounded to the target's own
  // `long double` first.
  //
  // A value that a double holds goes the double's way: for a literal the
  // compiler then folds the whole conversion, where a target whose `long
  // double` is a software quad would otherwise convert it at run time.
  constexpr SoftReal80(long double v) noexcept {
    const double narrow = static_cast<double>(v);
    *this = narrow == v ? FromDouble(narrow) : FromLongDouble(v);
  }

  static constexpr SoftReal80 FromBits(std::uint16_t signExponent, std::uint64_t significand) noexcept {
    SoftReal80 r;
    r.se_ = signExponent;
    r.sig_ = significand;
    return r;
  }
  // Exact on every target: a quad holds every x87 value.
  explicit operator long double() const;
  explicit operator double() const { return static_cast<double>(static_cast<long double>(*this)); }

  constexpr std::uint16_t SignExponent() const noexcept { return se_; }
  constexpr std::uint64_t Significand() const noexcept { return sig_; }

  static constexpr SoftReal80 Infinity(bool negative = false) noexcept {
    return FromBits(static_cast<std::uint16_t>((negative ? kSignBit : 0) | kExponentMask), kIntegerBit);
  }
  static constexpr SoftReal80 DefaultNaN() noexcept { return FromBits(kSignBit | kExponentMask, kIntegerBit | kQuietBit); }

  constexpr bool IsNaN() const noexcept { return BiasedExponent() == kExponentMask && (sig_ << 1) != 0; }
  constexpr bool IsInf() const noexcept { return BiasedExponent() == kExponentMask && (sig_ << 1) == 0; }
  constexpr bool IsZero() const noexcept { return BiasedExponent() == 0 && sig_ == 0; }
  // An encoding the x87 refuses as an operand: E ≠ 0 with the integer bit clear.
  constexpr bool IsUnsupported() const noexcept { return BiasedExponent() != 0 && (sig_ & kIntegerBit) == 0; }
  constexpr bool SignBit() const noexcept { return (se_ & kSignBit) != 0; }
  constexpr int BiasedExponent() const noexcept { return se_ & kExponentMask; }

  constexpr SoftReal80 operator-() const noexcept { return FromBits(se_ ^ kSignBit, sig_); }
  constexpr SoftReal80 operator+() const noexcept { return *this; }
  constexpr SoftReal80 Abs() const noexcept { return FromBits(se_ & kExponentMask, sig_); }

  // The sums and products of two normal numbers with a normal result, nearly
  // all that the plotter computes, take an inline path in 64-bit words; every
  // other case goes to the general, out-of-line code.
  friend constexpr SoftReal80 operator+(SoftReal80 a, SoftReal80 b) noexcept {
    SoftReal80 r;
    if (BothNormal(a, b) && FastAdd(a, b, r)) [[likely]] return r;
    return Add(a, b, false);
  }
  friend constexpr SoftReal80 operator-(SoftReal80 a, SoftReal80 b) noexcept {
    SoftReal80 r;
    if (BothNormal(a, b) && FastAdd(a, -b, r)) [[likely]] return r;
    return Add(a, b, true);
  }
  friend constexpr SoftReal80 operator*(SoftReal80 a, SoftReal80 b) noexcept {
    SoftReal80 r;
    if (BothNormal(a, b) && FastMul(a, b, r)) [[likely]] return r;
    return Mul(a, b);
  }
  friend constexpr SoftReal80 operator/(SoftReal80 a, SoftReal80 b) noexcept { return Div(a, b); }
  constexpr SoftReal80& operator+=(SoftReal80 b) noexcept { return *this = *this + b; }
  constexpr SoftReal80& operator-=(SoftReal80 b) noexcept { return *this = *this - b; }
  constexpr SoftReal80& operator*=(SoftReal80 b) noexcept { return *this = *this * b; }
  constexpr SoftReal80& operator/=(SoftReal80 b) noexcept { return *this = *this / b; }

  friend constexpr bool operator==(SoftReal80 a, SoftReal80 b) noexcept {
    if (Unordered(a, b)) return false;
    if (a.IsZero() && b.IsZero()) return true;
    return a.SignBit() == b.SignBit() && Magnitude(a) == Magnitude(b);
  }
  friend constexpr bool operator<(SoftReal80 a, SoftReal80 b) noexcept {
    if (Unordered(a, b) || (a.IsZero() && b.IsZero())) return false;
    if (a.SignBit() != b.SignBit()) return a.SignBit();
    return a.SignBit() ? Magnitude(b) < Magnitude(a) : Magnitude(a) < Magnitude(b);
  }
  friend constexpr bool operator>(SoftReal80 a, SoftReal80 b) noexcept { return b < a; }
  friend constexpr bool operator<=(SoftReal80 a, SoftReal80 b) noexcept { return a < b || a == b; }
  friend constexpr bool operator>=(SoftReal80 a, SoftReal80 b) noexcept { return b < a || a == b; }

  // significand × 2^weight rounded to nearest, ties to even, into the
  // format: subnormals, ±0 and ±infinity included.
  static constexpr SoftReal80 Rounded(bool negative, long long weight, unsigned __int128 significand) noexcept {
    return Round(negative, weight, significand);
  }

  static constexpr SoftReal80 Sqrt(SoftReal80 a) noexcept;
  static constexpr SoftReal80 Floor(SoftReal80 a) noexcept;
  static constexpr SoftReal80 Ldexp(SoftReal80 a, int n) noexcept;
  // FISTP in round-to-nearest: the nearest integer, a half to the even one;
  // NaN and values outside the 64-bit range give the integer indefinite.
  static constexpr long long RoundHalfEven(SoftReal80 a) noexcept;

 private:
  using Wide = unsigned __int128;
  static constexpr int kMinWeight = 1 - kBias - 63;  // the weight of a subnormal's last bit

  // Rounds significand × 2^weight, to nearest with ties to even, into the
  // format. The significand may be 0 (a signed zero).
  static constexpr SoftReal80 Round(bool negative, long long weight, Wide significand) noexcept {
    const std::uint16_t sign = negative ? kSignBit : 0;
    if (significand == 0) return FromBits(sign, 0);
    const int top = TopBit(significand);
    long long shift = top - 63;                          // to put the top bit at bit 63
    if (weight + shift < kMinWeight) shift = kMinWeight - weight;  // subnormal
    std::uint64_t kept;
    if (shift <= 0) {
      // The top bit is at 63 or below, and -shift at most 63.
      kept = Low(significand) << -shift;
    } else if (shift > 128) {
      kept = 0;  // below half the smallest subnormal
    } else {
      const int n = static_cast<int>(shift);
      const Wide lost = n >= 128 ? significand : BitsBelow(significand, n);
      kept = n >= 128 ? 0 : Low(ShiftRight(significand, n));
      const Wide half = ShiftLeft(1, n - 1);
      if (lost > half || (lost == half && (kept & 1) != 0)) {
        ++kept;
        if (kept == 0) {  // carried out of 64 bits: 2^64 = 2^63 × 2
          kept = kIntegerBit;
          ++shift;
        }
      }
    }
    const long long lastWeight = weight + shift;
    if ((kept & kIntegerBit) == 0) return FromBits(sign, kept);  // subnormal (or rounded to 0)
    const long long biased = lastWeight + 63 + kBias;
    if (biased >= kExponentMask) return Infinity(negative);
    return FromBits(static_cast<std::uint16_t>(sign | biased), kept);
  }

  // Bit work on the two 64-bit halves: wasm32 has no 128-bit shifts, and
  // there each shift by a variable count is a call into the runtime.
  static constexpr std::uint64_t High(Wide v) noexcept { return static_cast<std::uint64_t>(v >> 64); }
  static constexpr std::uint64_t Low(Wide v) noexcept { return static_cast<std::uint64_t>(v); }
  static constexpr Wide Join(std::uint64_t high, std::uint64_t low) noexcept { return (Wide{high} << 64) | low; }
  // The full product of two 64-bit numbers. wasm32 has no 64 × 64 → 128
  // multiply either: there it is four 32-bit products rather than a call.
  static constexpr Wide MulWide(std::uint64_t a, std::uint64_t b) noexcept {
#if defined(__wasm__)
    return soft_real80_detail::MulBy32BitParts(a, b);
#else
    return Wide{a} * b;
#endif
  }
  // The position of the highest set bit of a nonzero value.
  static constexpr int TopBit(Wide v) noexcept {
    if (High(v) != 0) return 127 - std::countl_zero(High(v));
    return 63 - std::countl_zero(Low(v));
  }
  // v << n and v >> n for 0 ≤ n < 128.
  static constexpr Wide ShiftLeft(Wide v, int n) noexcept {
    if (n == 0) return v;
    if (n >= 64) return Join(Low(v) << (n - 64), 0);
    return Join((High(v) << n) | (Low(v) >> (64 - n)), Low(v) << n);
  }
  static constexpr Wide ShiftRight(Wide v, int n) noexcept {
    if (n == 0) return v;
    if (n >= 64) return High(v) >> (n - 64);
    return Join(High(v) >> n, (Low(v) >> n) | (High(v) << (64 - n)));
  }
  // The bits of v below bit n, for 0 < n < 128.
  static constexpr Wide BitsBelow(Wide v, int n) noexcept {
    if (n == 64) return Low(v);
    if (n > 64) return Join(High(v) & (~std::uint64_t{0} >> (128 - n)), Low(v));
    return Low(v) & (~std::uint64_t{0} >> (64 - n));
  }

  // The value as significand × 2^weight (finite operands only).
  struct Unpacked {
    bool negative;
    int weight;
    std::uint64_t significand;
  };
  static constexpr Unpacked Unpack(SoftReal80 a) noexcept {
    const int e = a.BiasedExponent();
    return {a.SignBit(), e == 0 ? kMinWeight : e - kBias - 63, a.sig_};
  }
  // Shifts a nonzero significand up to its integer bit.
  static constexpr Unpacked Normalise(Unpacked u) noexcept {
    const int zeros = __builtin_clzll(u.significand);
    u.significand <<= zeros;
    u.weight -= zeros;
    return u;
  }

  static constexpr SoftReal80 Quiet(SoftReal80 a) noexcept { return FromBits(a.se_, a.sig_ | kQuietBit); }
  static constexpr SoftReal80 PropagateNaN(SoftReal80 a, SoftReal80 b) noexcept {
    if (!a.IsNaN()) return Quiet(b);
    if (!b.IsNaN()) return Quiet(a);
    const bool aQuiet = (a.sig_ & kQuietBit) != 0, bQuiet = (b.sig_ & kQuietBit) != 0;
    if (aQuiet != bQuiet) return aQuiet ? a : b;
    const std::uint64_t aBits = a.sig_ & ~kQuietBit, bBits = b.sig_ & ~kQuietBit;
    if (aBits != bBits) return Quiet(aBits > bBits ? a : b);
    return Quiet(a.SignBit() ? b : a);
  }

  // A pseudo-denormal as the normal number it stands for; anything else as it is.
  static constexpr SoftReal80 Canonical(SoftReal80 a) noexcept {
    if (a.BiasedExponent() != 0 || (a.sig_ & kIntegerBit) == 0) return a;
    return FromBits(static_cast<std::uint16_t>(a.se_ | 1), a.sig_);
  }
  static constexpr bool Unordered(SoftReal80 a, SoftReal80 b) noexcept {
    return a.IsNaN() || b.IsNaN() || a.IsUnsupported() || b.IsUnsupported();
  }
  // Orders the encodings of non-NaN values of one sign by their magnitude (a
  // pseudo-denormal as the normal number of the same value).
  static constexpr Wide Magnitude(SoftReal80 a) noexcept {
    const int e = a.BiasedExponent() == 0 && (a.sig_ & kIntegerBit) != 0 ? 1 : a.BiasedExponent();
    return (static_cast<Wide>(e) << 64) | a.sig_;
  }

  static constexpr SoftReal80 FromInteger(bool negative, std::uint64_t magnitude) noexcept {
    return Round(negative, 0, magnitude);
  }
  static constexpr SoftReal80 FromDouble(double v) noexcept;
  static constexpr SoftReal80 FromLongDouble(long double v) noexcept;
  // A finite, nonzero number with its integer bit set and a biased exponent
  // in 1 … 32766, for both operands (unnormals and subnormals are not).
  static constexpr bool BothNormal(SoftReal80 a, SoftReal80 b) noexcept {
    const unsigned ea = a.BiasedExponent() - 1u, eb = b.BiasedExponent() - 1u;
    return ea < kExponentMask - 1u && eb < kExponentMask - 1u && ((a.sig_ & b.sig_) & kIntegerBit) != 0;
  }
  // Rounds kept + fraction / 2^64 (kept ≥ 2^63; the fraction's bit 0 may be
  // a sticky bit) into a normal number of the given biased exponent; false
  // where the result is not normal. Below exponent 1 the last place lies
  // higher, so that case must not round here at all.
  static constexpr bool RoundNormal(std::uint16_t sign, int biased, std::uint64_t kept, std::uint64_t fraction,
                                    SoftReal80& r) noexcept {
    constexpr std::uint64_t kHalf = kIntegerBit;
    if (biased < 1) [[unlikely]] return false;
    if (fraction > kHalf || (fraction == kHalf && (kept & 1) != 0)) {
      if (++kept == 0) {  // 2^64 = 2^63 × 2
        kept = kIntegerBit;
        ++biased;
      }
    }
    if (biased >= kExponentMask) [[unlikely]] return false;
    r = FromBits(static_cast<std::uint16_t>(sign | biased), kept);
    return true;
  }
  static constexpr bool FastAdd(SoftReal80 a, SoftReal80 b, SoftReal80& r) noexcept;
  static constexpr bool FastMul(SoftReal80 a, SoftReal80 b, SoftReal80& r) noexcept;
  static constexpr SoftReal80 Add(SoftReal80 a, SoftReal80 b, bool subtract) noexcept;
  static constexpr SoftReal80 Mul(SoftReal80 a, SoftReal80 b) noexcept;
  static constexpr SoftReal80 Div(SoftReal80 a, SoftReal80 b) noexcept;

  std::uint64_t sig_ = 0;
  std::uint16_t se_ = 0;
};

constexpr bool SoftReal80::FastAdd(SoftReal80 a, SoftReal80 b, SoftReal80& r) noexcept {
  if (a.BiasedExponent() < b.BiasedExponent() || (a.BiasedExponent() == b.BiasedExponent() && a.sig_ < b.sig_)) {
    const SoftReal80 t = a;
    a = b;
    b = t;
  }
  // a has the larger exponent; b's significand, shifted right by the
  // distance, splits into whole units of a's last place (low) and a 64-bit
  // fraction of one unit, whose bit 0 also stands for any bits lost below.
  const int biased = a.BiasedExponent();
  const int distance = biased - b.BiasedExponent();
  const std::uint16_t sign = a.se_ & kSignBit;
  std::uint64_t low = 0, fraction = 0;
  if (distance == 0) {
    low = b.sig_;
  } else if (distance < 64) {
    low = b.sig_ >> distance;
    fraction = b.sig_ << (64 - distance);
  } else if (distance == 64) {
    fraction = b.sig_;
  } else if (distance < 128) {
    fraction = (b.sig_ >> (distance - 64)) | ((b.sig_ << (128 - distance)) != 0 ? 1 : 0);
  } else {
    fraction = 1;
  }
  if (((a.se_ ^ b.se_) & kSignBit) == 0) {
    std::uint64_t sum = 0;
    if (__builtin_add_overflow(a.sig_, low, &sum)) {
      // A carry out of 64 bits: one place to the right.
      fraction = (sum << 63) | (fraction >> 1) | (fraction & 1);
      return RoundNormal(sign, biased + 1, (sum >> 1) | kIntegerBit, fraction, r);
    }
    return RoundNormal(sign, biased, sum, fraction, r);
  }
  if (distance == 0) {
    // Exact: a's significand is the larger or equal one; x − x is +0.
    const std::uint64_t difference = a.sig_ - b.sig_;
    if (difference == 0) {
      r = FromBits(0, 0);
      return true;
    }
    const int zeros = __builtin_clzll(difference);
    return RoundNormal(sign, biased - zeros, difference << zeros, 0, r);
  }
  if (distance == 1) {
    // Counted in halves of a's last place, the difference 2·a − b lies in
    // (0, 2^65): either it keeps bit 64 and loses one bit to the rounding,
    // or it fits 64 bits and is exact, cancelled to any length.
    const std::uint64_t doubled = a.sig_ << 1;  // 2·a − 2^64
    if (doubled >= b.sig_) {
      const std::uint64_t difference = doubled - b.sig_;
      return RoundNormal(sign, biased, kIntegerBit | (difference >> 1), difference << 63, r);
    }
    const std::uint64_t difference = doubled - b.sig_;  // wraps to 2·a − b
    const int zeros = __builtin_clzll(difference);
    return RoundNormal(sign, biased - 1 - zeros, difference << zeros, 0, r);
  }
  // From a distance of 2 on the difference keeps its top bit at 63 or 62.
  std::uint64_t kept = a.sig_ - low - (fraction != 0 ? 1 : 0);
  fraction = 0 - fraction;
  if ((kept & kIntegerBit) == 0) {
    kept = (kept << 1) | (fraction >> 63);
    fraction <<= 1;
    return RoundNormal(sign, biased - 1, kept, fraction, r);
  }
  return RoundNormal(sign, biased, kept, fraction, r);
}

constexpr bool SoftReal80::FastMul(SoftReal80 a, SoftReal80 b, SoftReal80& r) noexcept {
  // Two significands in [2^63, 2^64) give a product in [2^126, 2^128).
  const Wide product = MulWide(a.sig_, b.sig_);
  std::uint64_t high = High(product), low = Low(product);
  int biased = a.BiasedExponent() + b.BiasedExponent() - kBias + 1;
  if ((high & kIntegerBit) == 0) {
    high = (high << 1) | (low >> 63);
    low <<= 1;
    --biased;
  }
  return RoundNormal(static_cast<std::uint16_t>((a.se_ ^ b.se_) & kSignBit), biased, high, low, r);
}

// The general cases, marked cold so that they stay out of line and the fast
// paths inline small.
[[gnu::cold]] constexpr SoftReal80 SoftReal80::Add(SoftReal80 a, SoftReal80 b, bool subtract) noexcept {
  if (a.IsUnsupported() || b.IsUnsupported()) return DefaultNaN();
  if (a.IsNaN() || b.IsNaN()) return PropagateNaN(a, b);
  if (subtract) b = -b;
  if (a.IsInf() || b.IsInf()) {
    if (a.IsInf() && b.IsInf() && a.SignBit() != b.SignBit()) return DefaultNaN();
    return a.IsInf() ? a : b;
  }
  if (a.IsZero() && b.IsZero()) return FromBits(a.SignBit() && b.SignBit() ? kSignBit : 0, 0);
  if (a.IsZero()) return Canonical(b);
  if (b.IsZero()) return Canonical(a);
  Unpacked x = Unpack(a), y = Unpack(b);
  if (x.weight < y.weight) {
    const Unpacked t = x;
    x = y;
    y = t;
  }
  // Both significands go up by 63 bits; bits of the smaller one shifted out
  // below that leave a 1 in the last place ("sticky"), which is enough to
  // round correctly: with a shift of 2 or more the difference keeps its top
  // bit at 125 or above, far from the last place.
  const long long distance = static_cast<long long>(x.weight) - y.weight;
  const Wide larger = Wide{x.significand} << 63;
  Wide smaller = Wide{y.significand} << 63;
  if (distance >= 127) {
    smaller = 1;
  } else if (distance > 0) {
    const int n = static_cast<int>(distance);
    const bool lost = BitsBelow(smaller, n) != 0;
    smaller = ShiftRight(smaller, n) | (lost ? 1 : 0);
  }
  const long long weight = static_cast<long long>(x.weight) - 63;
  if (x.negative == y.negative) return Round(x.negative, weight, larger + smaller);
  if (larger == smaller) return FromBits(0, 0);  // x − x is +0 when rounding to nearest
  if (larger > smaller) return Round(x.negative, weight, larger - smaller);
  return Round(y.negative, weight, smaller - larger);
}

[[gnu::cold]] constexpr SoftReal80 SoftReal80::Mul(SoftReal80 a, SoftReal80 b) noexcept {
  if (a.IsUnsupported() || b.IsUnsupported()) return DefaultNaN();
  if (a.IsNaN() || b.IsNaN()) return PropagateNaN(a, b);
  const bool negative = a.SignBit() != b.SignBit();
  if (a.IsInf() || b.IsInf()) return a.IsZero() || b.IsZero() ? DefaultNaN() : Infinity(negative);
  if (a.IsZero() || b.IsZero()) return FromBits(negative ? kSignBit : 0, 0);
  const Unpacked x = Unpack(a), y = Unpack(b);
  return Round(negative, static_cast<long long>(x.weight) + y.weight, MulWide(x.significand, y.significand));
}

constexpr SoftReal80 SoftReal80::Div(SoftReal80 a, SoftReal80 b) noexcept {
  // Also keeps a pseudo-zero divisor (no bit set to normalise) from the integer division.
  if (a.IsUnsupported() || b.IsUnsupported()) return DefaultNaN();
  if (a.IsNaN() || b.IsNaN()) return PropagateNaN(a, b);
  const bool negative = a.SignBit() != b.SignBit();
  const std::uint16_t sign = negative ? kSignBit : 0;
  if (a.IsInf()) return b.IsInf() ? DefaultNaN() : Infinity(negative);
  if (b.IsInf()) return FromBits(sign, 0);
  if (b.IsZero()) return a.IsZero() ? DefaultNaN() : Infinity(negative);
  if (a.IsZero()) return FromBits(sign, 0);
  const Unpacked x = Normalise(Unpack(a)), y = Normalise(Unpack(b));
  // 2^64·x / y lies in (2^63, 2^65): two more quotient bits and a sticky
  // bit for what remains decide the rounding.
  const Wide numerator = Wide{x.significand} << 64;
  Wide quotient = numerator / y.significand;
  Wide remainder = numerator % y.significand;
  quotient <<= 1;
  remainder <<= 1;
  if (remainder >= y.significand) {
    quotient |= 1;
    remainder -= y.significand;
  }
  quotient = (quotient << 1) | (remainder != 0 ? 1 : 0);
  return Round(negative, static_cast<long long>(x.weight) - y.weight - 66, quotient);
}

constexpr SoftReal80 SoftReal80::Sqrt(SoftReal80 a) noexcept {
  if (a.IsUnsupported()) return DefaultNaN();
  if (a.IsNaN()) return Quiet(a);
  if (a.IsZero()) return a;
  if (a.SignBit()) return DefaultNaN();
  if (a.IsInf()) return a;
  const Unpacked x = Normalise(Unpack(a));
  // An even power of two: the root of significand × 2^63 or × 2^64, a
  // number in [2^126, 2^128), is a 64-bit integer plus a fraction.
  Wide scaled = Wide{x.significand} << 63;
  long long weight = static_cast<long long>(x.weight) - 63;
  if ((weight & 1) != 0) {
    scaled <<= 1;
    --weight;
  }
  std::uint64_t root = 0;
  for (int bit = 63; bit >= 0; --bit) {
    const std::uint64_t candidate = root | (std::uint64_t{1} << bit);
    if (MulWide(candidate, candidate) <= scaled) root = candidate;
  }
  const Wide remainder = scaled - MulWide(root, root);
  // The root exceeds root + ½ exactly when remainder > root; it is never
  // exactly a half.
  const Wide fixed = (Wide{root} << 2) | (remainder > root ? 2 : 0) | (remainder != 0 ? 1 : 0);
  return Round(false, weight / 2 - 2, fixed);
}

constexpr SoftReal80 SoftReal80::Floor(SoftReal80 a) noexcept {
  if (a.IsUnsupported()) return DefaultNaN();
  if (a.IsNaN()) return Quiet(a);
  if (a.IsInf() || a.IsZero()) return a;
  const int unbiased = a.BiasedExponent() - kBias;
  if (unbiased < 0) return a.SignBit() ? SoftReal80(-1) : SoftReal80();
  if (unbiased >= 63) return a;
  const std::uint64_t fraction = (std::uint64_t{1} << (63 - unbiased)) - 1;
  if ((a.sig_ & fraction) == 0) return a;
  if (!a.SignBit()) return FromBits(a.se_, a.sig_ & ~fraction);
  const std::uint64_t up = (a.sig_ & ~fraction) + fraction + 1;
  if (up == 0) return FromBits(static_cast<std::uint16_t>(a.se_ + 1), kIntegerBit);
  return FromBits(a.se_, up);
}

constexpr SoftReal80 SoftReal80::Ldexp(SoftReal80 a, int n) noexcept {
  if (a.IsUnsupported()) return DefaultNaN();
  if (a.IsNaN()) return Quiet(a);
  if (a.IsInf() || a.IsZero()) return a;
  const Unpacked x = Unpack(a);
  const int limited = n > 70000 ? 70000 : n < -70000 ? -70000 : n;
  return Round(x.negative, static_cast<long long>(x.weight) + limited, x.significand);
}

constexpr long long SoftReal80::RoundHalfEven(SoftReal80 a) noexcept {
  constexpr long long kIndefinite = std::numeric_limits<long long>::min();
  // The plotter's pixels: a normal number from 1 to below 2^62, whose
  // fraction lies in the significand's low 1 … 63 bits.
  const int unbiased = a.BiasedExponent() - kBias;
  if (unbiased >= 0 && unbiased < 62 && (a.sig_ & kIntegerBit) != 0) [[likely]] {
    const int shift = 63 - unbiased;
    std::uint64_t magnitude = a.sig_ >> shift;
    const std::uint64_t fraction = a.sig_ << (64 - shift);
    if (fraction > kIntegerBit || (fraction == kIntegerBit && (magnitude & 1) != 0)) ++magnitude;
    return a.SignBit() ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
  }
  if (a.IsNaN() || a.IsInf() || a.IsUnsupported()) return kIndefinite;
  if (a.IsZero()) return 0;
  const Unpacked x = Unpack(a);
  if (x.weight > 0) return kIndefinite;
  Wide magnitude = x.significand;
  if (x.weight < 0) {
    const int shift = -x.weight;
    if (shift > 64) return 0;  // below ½
    const Wide lost = BitsBelow(magnitude, shift);
    const Wide half = ShiftLeft(1, shift - 1);
    magnitude = ShiftRight(magnitude, shift);
    if (lost > half || (lost == half && (magnitude & 1) != 0)) ++magnitude;
  }
  if (magnitude > (Wide{1} << 63) || (magnitude == (Wide{1} << 63) && !x.negative)) return kIndefinite;
  const auto bits = static_cast<std::uint64_t>(magnitude);
  return x.negative ? static_cast<long long>(0 - bits) : static_cast<long long>(bits);
}

constexpr SoftReal80 SoftReal80::FromDouble(double v) noexcept {
  // The builtin behind std::bit_cast: emscripten's libc++ lacks the library name.
  const auto bits = __builtin_bit_cast(std::uint64_t, v);
  const bool negative = (bits >> 63) != 0;
  const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (exponent == 0x7FF) {
    if (fraction == 0) return Infinity(negative);
    return FromBits(static_cast<std::uint16_t>((negative ? kSignBit : 0) | kExponentMask),
                    kIntegerBit | kQuietBit | (fraction << 11));
  }
  if (exponent == 0) return Round(negative, -1074, fraction);
  return Round(negative, exponent - 1075, fraction | (std::uint64_t{1} << 52));
}

constexpr SoftReal80 SoftReal80::FromLongDouble(long double v) noexcept {
  if (v != v) return DefaultNaN();
  if (v == 0) return FromBits(!std::is_constant_evaluated() && std::signbit(v) ? kSignBit : 0, 0);
  const bool negative = v < 0;
  if (v > LDBL_MAX || v < -LDBL_MAX) return Infinity(negative);
  if (!std::is_constant_evaluated()) {
    // At run time without the loops below: the x87 type by its bits, a
    // quad by frexp and ldexp, both exact.
    if constexpr (LDBL_MANT_DIG == 64) {
      unsigned char bytes[sizeof v];
      __builtin_memcpy(bytes, &v, sizeof v);
      std::uint64_t significand = 0;
      std::uint16_t signExponent = 0;
      __builtin_memcpy(&significand, bytes, 8);
      __builtin_memcpy(&signExponent, bytes + 8, 2);
      return FromBits(signExponent, significand);
    } else {
      int exponent = 0;
      const long double scaled = std::ldexp(std::frexp(negative ? -v : v, &exponent), 64);  // [2^63, 2^64)
      const auto whole = static_cast<std::uint64_t>(scaled);
      const long double fraction = scaled - static_cast<long double>(whole);
      const unsigned tail = fraction > 0.5L ? 3 : fraction == 0.5L ? 2 : fraction > 0 ? 1 : 0;
      return Round(negative, static_cast<long long>(exponent) - 64 - 2, (Wide{whole} << 2) | tail);
    }
  }
  long double m = negative ? -v : v;
  // Scaling by powers of two is exact in any binary format.
  long long weight = 0;
  while (m >= 0x1p1024L) {
    m *= 0x1p-1024L;
    weight += 1024;
  }
  while (m < 0x1p-1024L) {
    m *= 0x1p1024L;
    weight -= 1024;
  }
  while (m >= 0x1p64L) {
    m *= 0.5L;
    ++weight;
  }
  while (m < 0x1p63L) {
    m *= 2;
    --weight;
  }
  const auto whole = static_cast<std::uint64_t>(m);
  const long double fraction = m - static_cast<long double>(whole);
  const unsigned tail = fraction > 0.5L ? 3 : fraction == 0.5L ? 2 : fraction > 0 ? 1 : 0;
  return Round(negative, weight - 2, (Wide{whole} << 2) | tail);
}

inline SoftReal80::operator long double() const {
  if (IsUnsupported()) return -std::numeric_limits<long double>::quiet_NaN();
  if (IsNaN()) return SignBit() ? -std::numeric_limits<long double>::quiet_NaN() : std::numeric_limits<long double>::quiet_NaN();
  if (IsInf()) return SignBit() ? -HUGE_VALL : HUGE_VALL;
  const Unpacked x = Unpack(*this);
  const long double magnitude = std::ldexp(static_cast<long double>(x.significand), x.weight);
  return x.negative ? -magnitude : magnitude;
}

}  // namespace quadrix

// The limits of the x87 extended format.
template <>
class std::numeric_limits<quadrix::SoftReal80> {
  using R = quadrix::SoftReal80;

 public:
  static constexpr bool is_specialized = true;
  static constexpr bool is_signed = true;
  static constexpr bool is_integer = false;
  static constexpr bool is_exact = false;
  static constexpr bool has_infinity = true;
  static constexpr bool has_quiet_NaN = true;
  static constexpr bool has_signaling_NaN = true;
  static constexpr bool is_iec559 = true;
  static constexpr int radix = 2;
  static constexpr int digits = 64;
  static constexpr int digits10 = 18;
  static constexpr int max_digits10 = 21;
  static constexpr int min_exponent = -16381;
  static constexpr int max_exponent = 16384;
  static constexpr int min_exponent10 = -4931;
  static constexpr int max_exponent10 = 4932;
  static constexpr R min() { return R::FromBits(1, R::kIntegerBit); }
  static constexpr R max() { return R::FromBits(0x7FFE, ~std::uint64_t{0}); }
  static constexpr R lowest() { return -max(); }
  static constexpr R epsilon() { return R::FromBits(R::kBias - 63, R::kIntegerBit); }
  static constexpr R denorm_min() { return R::FromBits(0, 1); }
  static constexpr R infinity() { return R::Infinity(); }
  static constexpr R quiet_NaN() { return R::FromBits(R::kExponentMask, R::kIntegerBit | R::kQuietBit); }
  static constexpr R signaling_NaN() { return R::FromBits(R::kExponentMask, R::kIntegerBit | 1); }
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Unsigned fixed-point numbers of N 64-bit words for the sine and cosine:
// the words, most significant first, read as an integer I, stand for
// I / 2^(64N − 1), a value in [0, 2). Every operation truncates, so each
// loses less than one unit of the last place.

#include <array>
#include <cstdint>

namespace quadrix {

template <int N>
struct Fixed {
  std::array<std::uint64_t, N> w{};

  static constexpr Fixed One() {
    Fixed f;
    f.w[0] = std::uint64_t{1} << 63;
    return f;
  }
  // A fraction in [0, 1) given as words, most significant first, of which
  // the first N are used.
  static constexpr Fixed FromFraction(const std::uint64_t* words) {
    Fixed f;
    f.w[0] = words[0] >> 1;
    for (int i = 1; i < N; ++i) f.w[i] = (words[i - 1] << 63) | (words[i] >> 1);
    return f;
  }
  constexpr bool IsZero() const {
    for (std::uint64_t word : w) {
      if (word != 0) return false;
    }
    return true;
  }
};

template <int N>
constexpr Fixed<N> operator+(const Fixed<N>& a, const Fixed<N>& b) {
  Fixed<N> r;
  unsigned carry = 0;
  for (int i = N - 1; i >= 0; --i) {
    const unsigned __int128 sum = static_cast<unsigned __int128>(a.w[i]) + b.w[i] + carry;
    r.w[i] = static_cast<std::uint64_t>(sum);
    carry = static_cast<unsigned>(sum >> 64);
  }
  return r;
}

// a − b for a ≥ b.
template <int N>
constexpr Fixed<N> operator-(const Fixed<N>& a, const Fixed<N>& b) {
  Fixed<N> r;
  std::uint64_t borrow = 0;
  for (int i = N - 1; i >= 0; --i) {
    const std::uint64_t d = a.w[i] - b.w[i] - borrow;
    borrow = (a.w[i] < b.w[i] || (a.w[i] == b.w[i] && borrow != 0)) ? 1 : 0;
    r.w[i] = d;
  }
  return r;
}

// a × b for a product below 2.
template <int N>
constexpr Fixed<N> operator*(const Fixed<N>& a, const Fixed<N>& b) {
  std::uint64_t product[2 * N] = {};  // least significant first
  for (int i = 0; i < N; ++i) {
    std::uint64_t carry = 0;
    const std::uint64_t ai = a.w[N - 1 - i];
    for (int j = 0; j < N; ++j) {
      const unsigned __int128 t =
          static_cast<unsigned __int128>(ai) * b.w[N - 1 - j] + product[i + j] + carry;
      product[i + j] = static_cast<std::uint64_t>(t);
      carry = static_cast<std::uint64_t>(t >> 64);
    }
    product[i + N] = carry;
  }
  // The product stands for P / 2^(128N − 2): shift right by 64N − 1.
  Fixed<N> r;
  for (int k = 0; k < N; ++k) {
    const std::uint64_t high = product[2 * N - 1 - k], low = product[2 * N - 2 - k];
    r.w[k] = (high << 1) | (low >> 63);
  }
  return r;
}

template <int N>
constexpr Fixed<N> DivideBy(const Fixed<N>& a, std::uint64_t d) {
  Fixed<N> r;
  unsigned __int128 remainder = 0;
  for (int i = 0; i < N; ++i) {
    const unsigned __int128 current = (remainder << 64) | a.w[i];
    r.w[i] = static_cast<std::uint64_t>(current / d);
    remainder = current % d;
  }
  return r;
}

template <int N>
constexpr Fixed<N> ShiftRight(const Fixed<N>& a, long long bits) {
  if (bits >= 64LL * N) return {};
  Fixed<N> r;
  const int words = static_cast<int>(bits / 64), shift = static_cast<int>(bits % 64);
  for (int i = N - 1; i >= 0; --i) {
    const int from = i - words;
    if (from < 0) continue;
    std::uint64_t word = a.w[from] >> shift;
    if (shift != 0 && from > 0) word |= a.w[from - 1] << (64 - shift);
    r.w[i] = word;
  }
  return r;
}

template <int N>
constexpr Fixed<N> ShiftLeft(const Fixed<N>& a, int bits) {
  Fixed<N> r;
  const int words = bits / 64, shift = bits % 64;
  for (int i = 0; i < N; ++i) {
    const int from = i + words;
    if (from >= N) continue;
    std::uint64_t word = a.w[from] << shift;
    if (shift != 0 && from + 1 < N) word |= a.w[from + 1] >> (64 - shift);
    r.w[i] = word;
  }
  return r;
}

// The number of zero bits above the highest set one (64N for zero).
template <int N>
constexpr int LeadingZeros(const Fixed<N>& a) {
  for (int i = 0; i < N; ++i) {
    if (a.w[i] != 0) return 64 * i + __builtin_clzll(a.w[i]);
  }
  return 64 * N;
}

}  // namespace quadrix

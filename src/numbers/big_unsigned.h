// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Unsigned integers of any size, for the exact decimal conversions: just the
// operations they need, on 64-bit limbs.

#include <cstdint>
#include <string_view>
#include <vector>

namespace quadrix {

class BigUnsigned {
 public:
  BigUnsigned() = default;
  explicit BigUnsigned(std::uint64_t value);
  static BigUnsigned FromDecimalDigits(std::string_view digits);

  bool IsZero() const { return limbs_.empty(); }
  int BitLength() const;
  // Bits [from, from + 128) as a number (from ≥ 0), and whether any bit
  // below `from` is set.
  unsigned __int128 BitsFrom(int from) const;
  bool AnyBitBelow(int from) const;

  void MultiplyBy(std::uint64_t factor);
  void MultiplyByPowerOfFive(int exponent);
  void ShiftLeft(int bits);
  void ShiftRightOne();
  // *this −= other, for *this ≥ other.
  void Subtract(const BigUnsigned& other);

  // Divides *this by divisor, leaving the remainder in *this; the quotient
  // must have at most 128 bits.
  unsigned __int128 DivideLeavingRemainder(const BigUnsigned& divisor);

  friend int Compare(const BigUnsigned& a, const BigUnsigned& b);

 private:
  void Trim();
  std::vector<std::uint64_t> limbs_;  // least significant first, no leading zeros
};

}  // namespace quadrix

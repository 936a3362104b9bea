// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/big_unsigned.h"

namespace quadrix {
namespace {

using Wide = unsigned __int128;

}  // namespace

BigUnsigned::BigUnsigned(std::uint64_t value) {
  // Zero is kept as an empty vector, never as a zero limb; IsZero, BitLength and Compare depend on
  // that.
  if (value != 0) limbs_.push_back(value);
}

BigUnsigned BigUnsigned::FromDecimalDigits(std::string_view digits) {
  BigUnsigned n;
  // Nineteen digits at a time: 10^19 fits a limb.
  std::size_t i = 0;
  while (i < digits.size()) {
    // Each pass makes n = n × 10^k + chunk for the k ≤ 19 digits it takes: 21 digits go in as 19
    // with scale 10^19, then 2 with scale 100.
    std::uint64_t chunk = 0, scale = 1;
    for (int k = 0; k < 19 && i < digits.size(); ++k, ++i) {
      chunk = chunk * 10 + static_cast<std::uint64_t>(digits[i] - '0');
      scale *= 10;
    }
    n.MultiplyBy(scale);
    std::uint64_t carry = chunk;
    // A sum smaller than what was added has wrapped, so 1 carries into the next limb.
    for (std::size_t j = 0; j < n.limbs_.size() && carry != 0; ++j) {
      n.limbs_[j] += carry;
      carry = n.limbs_[j] < carry ? 1 : 0;
    }
    // While n is still empty the loop above does nothing and the chunk itself becomes the first
    // limb; a chunk of 0 is not pushed, so leading zeros leave n empty.
    if (carry != 0) n.limbs_.push_back(carry);
  }
  return n;
}

int BigUnsigned::BitLength() const {
  // __builtin_clzll is undefined for 0; past this test the top limb is non-zero because of Trim.
  if (limbs_.empty()) return 0;
  return static_cast<int>(64 * (limbs_.size() - 1)) + 64 - __builtin_clzll(limbs_.back());
}

unsigned __int128 BigUnsigned::BitsFrom(int from) const {
  const std::size_t limb = static_cast<std::size_t>(from / 64);
  const int shift = from % 64;
  const auto at = [&](std::size_t i) -> std::uint64_t { return i < limbs_.size() ? limbs_[i] : 0; };
  // Three limbs hold the 128 bits from any starting bit.
  Wide low = (Wide{at(limb + 1)} << 64) | at(limb);
  low >>= shift;
  // With shift 0 the two limbs already fill the result, and a shift by 128 would be undefined.
  if (shift != 0) low |= Wide{at(limb + 2)} << (128 - shift);
  return low;
}

bool BigUnsigned::AnyBitBelow(int from) const {
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    const int low = static_cast<int>(64 * i);
    if (low >= from) return false;
    const int count = from - low;
    // For from = 70, limb 0 is tested whole and limb 1 under the mask 0x3F. A full limb needs its
    // own case, as shifting by 64 is undefined.
    const std::uint64_t mask = count >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
    if ((limbs_[i] & mask) != 0) return true;
  }
  return false;
}

void BigUnsigned::MultiplyBy(std::uint64_t factor) {
  std::uint64_t carry = 0;
  for (std::uint64_t& limb : limbs_) {
    // Cannot overflow: (2^64 − 1)² + 2^64 − 1 is below 2^128.
    const Wide product = Wide{limb} * factor + carry;
    limb = static_cast<std::uint64_t>(product);
    carry = static_cast<std::uint64_t>(product >> 64);
  }
  if (carry != 0) limbs_.push_back(carry);
  // A factor of 0 leaves zero limbs, which must go.
  Trim();
}

void BigUnsigned::MultiplyByPowerOfFive(int exponent) {
  constexpr std::uint64_t kFive27 = 7450580596923828125ull;  // 5^27, the largest power in a limb
  for (; exponent >= 27; exponent -= 27) MultiplyBy(kFive27);
  std::uint64_t rest = 1;
  for (; exponent > 0; --exponent) rest *= 5;
  MultiplyBy(rest);
}

void BigUnsigned::ShiftLeft(int bits) {
  if (limbs_.empty() || bits == 0) return;
  const std::size_t words = static_cast<std::size_t>(bits / 64);
  const int shift = bits % 64;
  // One limb more than the whole-word shift needs, for the bits pushed out of the top; Trim drops
  // it if it stays 0.
  std::vector<std::uint64_t> shifted(limbs_.size() + words + 1, 0);
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    shifted[i + words] |= limbs_[i] << shift;
    if (shift != 0) shifted[i + words + 1] |= limbs_[i] >> (64 - shift);
  }
  limbs_ = std::move(shifted);
  Trim();
}

void BigUnsigned::ShiftRightOne() {
  // Going upwards, limb i + 1 is read before it is itself shifted.
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    const std::uint64_t next = i + 1 < limbs_.size() ? limbs_[i + 1] : 0;
    limbs_[i] = (limbs_[i] >> 1) | (next << 63);
  }
  Trim();
}

void BigUnsigned::Subtract(const BigUnsigned& other) {
  std::uint64_t borrow = 0;
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    const std::uint64_t subtrahend = i < other.limbs_.size() ? other.limbs_[i] : 0;
    const std::uint64_t before = limbs_[i];
    limbs_[i] = before - subtrahend - borrow;
    // Equal limbs borrow again only if a borrow came in.
    borrow = (before < subtrahend || (before == subtrahend && borrow != 0)) ? 1 : 0;
  }
  Trim();
}

unsigned __int128 BigUnsigned::DivideLeavingRemainder(const BigUnsigned& divisor) {
  // Binary long division with the top bits aligned first. 13 / 3: shift 2, so 12, 6 and 3 are
  // tried; only 12 fits, giving quotient 100 in binary, 4, and remainder 1.
  const int shift = BitLength() - divisor.BitLength();
  if (shift < 0) return 0;
  BigUnsigned shifted = divisor;
  shifted.ShiftLeft(shift);
  Wide quotient = 0;
  for (int s = shift; s >= 0; --s) {
    quotient <<= 1;
    if (Compare(*this, shifted) >= 0) {
      Subtract(shifted);
      quotient |= 1;
    }
    shifted.ShiftRightOne();
  }
  return quotient;
}

int Compare(const BigUnsigned& a, const BigUnsigned& b) {
  // Without leading zero limbs, the longer number is the larger.
  if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
  for (std::size_t i = a.limbs_.size(); i-- > 0;) {
    if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
  }
  return 0;
}

void BigUnsigned::Trim() {
  while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}

}  // namespace quadrix

/*
 * Holds unsigned integers of any length as 32-bit limbs, least significant first, and supplies the
 * arithmetic for exact scaling and division. The top limb is never zero and zero is an empty
 * vector; BitLength and Compare depend on this, so operations that can leave zero limbs on top end
 * with Trim. Division builds on the rest: it lines the divisor up with ShiftLeft, then compares,
 * subtracts and shifts back one bit at a time.
 */
#include "shell/big_unsigned.h"

namespace quadrix {

BigUnsigned::BigUnsigned(std::uint64_t value) {
  for (; value != 0; value >>= 32) limbs_.push_back(static_cast<std::uint32_t>(value));
}

// The caller must pass only '0' to '9', since the characters are not checked; an empty string or
// all zeros gives zero.
BigUnsigned BigUnsigned::FromDecimalDigits(std::string_view digits) {
  BigUnsigned n;
  // Nine digits at a time: 10^9 fits a limb.
  std::size_t i = 0;
  while (i < digits.size()) {
    std::uint32_t chunk = 0, scale = 1;
    for (int k = 0; k < 9 && i < digits.size(); ++k, ++i) {
      chunk = chunk * 10 + static_cast<std::uint32_t>(digits[i] - '0');
      scale *= 10;
    }
    // A short last chunk scales by its own length: "1234567890" becomes 123456789, then × 10 + 0.
    n.MultiplyBy(scale);
    std::uint64_t carry = chunk;
    for (std::size_t j = 0; j < n.limbs_.size() && carry != 0; ++j) {
      const std::uint64_t sum = n.limbs_[j] + carry;
      n.limbs_[j] = static_cast<std::uint32_t>(sum);
      carry = sum >> 32;
    }
    // While n is still zero it has no limb to add to, so the first nonzero chunk enters here.
    if (carry != 0) n.limbs_.push_back(static_cast<std::uint32_t>(carry));
  }
  return n;
}

int BigUnsigned::BitLength() const {
  if (limbs_.empty()) return 0;
  // __builtin_clz is undefined for 0, which the nonzero top limb rules out. Limbs {0, 5} give 32 +
  // 32 - 29 = 35.
  return static_cast<int>(32 * (limbs_.size() - 1)) + 32 - __builtin_clz(limbs_.back());
}

// Returns bits from to from + 127; positions past the top limb read as 0, and higher bits are left
// out.
unsigned __int128 BigUnsigned::BitsFrom(int from) const {
  unsigned __int128 bits = 0;
  for (int k = 127; k >= 0; --k) {
    const int position = from + k;
    const std::size_t limb = static_cast<std::size_t>(position / 32);
    const unsigned bit = limb < limbs_.size() ? (limbs_[limb] >> (position % 32)) & 1 : 0;
    bits = (bits << 1) | bit;
  }
  return bits;
}

bool BigUnsigned::AnyBitBelow(int from) const {
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    const int low = static_cast<int>(32 * i);
    if (low >= from) return false;
    const int count = from - low;
    // Shifting a 32-bit value by 32 is undefined, hence the separate full mask. With from = 40,
    // limb 0 is tested whole and limb 1 with 0xFF.
    const std::uint32_t mask = count >= 32 ? ~std::uint32_t{0} : (std::uint32_t{1} << count) - 1;
    if ((limbs_[i] & mask) != 0) return true;
  }
  return false;
}

void BigUnsigned::MultiplyBy(std::uint32_t factor) {
  std::uint64_t carry = 0;
  for (std::uint32_t& limb : limbs_) {
    // Cannot overflow: (2^32 - 1)^2 plus a carry below 2^32 stays under 2^64.
    const std::uint64_t product = static_cast<std::uint64_t>(limb) * factor + carry;
    limb = static_cast<std::uint32_t>(product);
    carry = product >> 32;
  }
  if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
  Trim();
}

void BigUnsigned::MultiplyByPowerOfTen(int exponent) {
  for (; exponent >= 9; exponent -= 9) MultiplyBy(1000000000u);
  std::uint32_t rest = 1;
  for (; exponent > 0; --exponent) rest *= 10;
  MultiplyBy(rest);
}

void BigUnsigned::ShiftLeft(int bits) {
  if (limbs_.empty() || bits == 0) return;
  const int words = bits / 32, shift = bits % 32;
  // The extra limb takes the bits pushed out of the top one; Trim drops it if it stays zero.
  std::vector<std::uint32_t> shifted(limbs_.size() + static_cast<std::size_t>(words) + 1, 0);
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    const std::uint64_t wide = static_cast<std::uint64_t>(limbs_[i]) << shift;
    shifted[i + static_cast<std::size_t>(words)] |= static_cast<std::uint32_t>(wide);
    shifted[i + static_cast<std::size_t>(words) + 1] |= static_cast<std::uint32_t>(wide >> 32);
  }
  limbs_ = std::move(shifted);
  Trim();
}

void BigUnsigned::ShiftRightOne() {
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    const std::uint32_t next = i + 1 < limbs_.size() ? limbs_[i + 1] : 0;
    limbs_[i] = (limbs_[i] >> 1) | (next << 31);
  }
  Trim();
}

// Requires *this >= other, because a borrow out of the top limb is lost.
void BigUnsigned::Subtract(const BigUnsigned& other) {
  std::int64_t borrow = 0;
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    std::int64_t d = static_cast<std::int64_t>(limbs_[i]) - borrow - (i < other.limbs_.size() ? other.limbs_[i] : 0);
    borrow = d < 0 ? 1 : 0;
    if (d < 0) d += std::int64_t{1} << 32;
    limbs_[i] = static_cast<std::uint32_t>(d);
  }
  Trim();
}

// Binary long division; *this ends as the remainder. The divisor must be nonzero and the quotient
// fit 128 bits. For 13 / 3 the shift is 2: 12 is subtracted, 6 and 3 no longer fit, so the
// quotient is 100 binary = 4, remainder 1.
unsigned __int128 BigUnsigned::DivideLeavingRemainder(const BigUnsigned& divisor) {
  const int shift = BitLength() - divisor.BitLength();
  if (shift < 0) return 0;
  BigUnsigned shifted = divisor;
  shifted.ShiftLeft(shift);
  unsigned __int128 quotient = 0;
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

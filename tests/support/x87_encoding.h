// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A software Real80 as the x87's own long double and back, through the ten
// bytes both store: the differential test and the fuzzer compare the two
// bit for bit. x86-64 only, where long double is the x87 type.

#include <cstdint>
#include <cstring>

#include "numbers/soft_real80.h"

namespace quadrix::testing {

inline long double ToX87(SoftReal80 x) {
  unsigned char bytes[sizeof(long double)] = {};
  const std::uint64_t significand = x.Significand();
  const std::uint16_t signExponent = x.SignExponent();
  std::memcpy(bytes, &significand, 8);
  std::memcpy(bytes + 8, &signExponent, 2);
  long double value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

inline SoftReal80 FromX87(long double x) {
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &x, sizeof x);
  std::uint64_t significand;
  std::uint16_t signExponent;
  std::memcpy(&significand, bytes, 8);
  std::memcpy(&signExponent, bytes + 8, 2);
  return SoftReal80::FromBits(signExponent, significand);
}

}  // namespace quadrix::testing

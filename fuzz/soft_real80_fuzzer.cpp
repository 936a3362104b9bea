// SPDX-License-Identifier: GPL-3.0-or-later
// The software Real80 against the x87 on operands the fuzzer chooses: each
// input is an operation code and two 10-byte encodings, any bits at all, so
// also the encodings the program never makes (unnormals, pseudo-zeros,
// pseudo-infinities, pseudo-NaNs, pseudo-denormals). A difference in any
// bit aborts.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "numbers/soft_real80.h"
#include "support/x87_encoding.h"

namespace {

using quadrix::SoftReal80;

SoftReal80 Operand(const std::uint8_t* bytes) {
  std::uint64_t significand;
  std::uint16_t signExponent;
  std::memcpy(&significand, bytes, 8);
  std::memcpy(&signExponent, bytes + 8, 2);
  return SoftReal80::FromBits(signExponent, significand);
}

using quadrix::testing::ToX87;

void Expect(SoftReal80 soft, long double x87, int op, SoftReal80 a, SoftReal80 b) {
  volatile long double stored = x87;  // rounded once, in memory
  const long double value = stored;
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &value, sizeof value);
  std::uint64_t significand;
  std::uint16_t signExponent;
  std::memcpy(&significand, bytes, 8);
  std::memcpy(&signExponent, bytes + 8, 2);
  if (significand == soft.Significand() && signExponent == soft.SignExponent()) return;
  std::fprintf(stderr, "operation %d on %04X:%016llX and %04X:%016llX: soft %04X:%016llX, x87 %04X:%016llX\n", op,
               a.SignExponent(), static_cast<unsigned long long>(a.Significand()), b.SignExponent(),
               static_cast<unsigned long long>(b.Significand()), soft.SignExponent(),
               static_cast<unsigned long long>(soft.Significand()), signExponent,
               static_cast<unsigned long long>(significand));
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 21) return 0;
  const int op = data[0] % 9;
  const SoftReal80 a = Operand(data + 1), b = Operand(data + 11);
  const long double x = ToX87(a), y = ToX87(b);
  switch (op) {
    case 0: Expect(a + b, x + y, op, a, b); break;
    case 1: Expect(a - b, x - y, op, a, b); break;
    case 2: Expect(a * b, x * y, op, a, b); break;
    case 3: Expect(a / b, x / y, op, a, b); break;
    case 4: Expect(SoftReal80::Sqrt(a), std::sqrt(x), op, a, b); break;
    case 5: Expect(SoftReal80::Floor(a), std::floor(x), op, a, b); break;
    case 6: {
      const int n = static_cast<int>(b.Significand() % 70000) - 35000;
      Expect(SoftReal80::Ldexp(a, n), std::ldexp(x, n), op, a, b);
      break;
    }
    case 7:
      if (SoftReal80::RoundHalfEven(a) != std::llrintl(x)) Expect(SoftReal80(0), 1, op, a, b);
      break;
    default:
      if ((a < b) != (x < y) || (a == b) != (x == y) || (a <= b) != (x <= y)) Expect(SoftReal80(0), 1, op, a, b);
  }
  return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Constants of the sine and cosine, computed at build time by
// tools/make_trig_tables.cpp. Each is a fraction in [0, 1) as 64-bit words,
// the most significant first.

#include <cstdint>

namespace quadrix {

// The bits of 2/π after the binary point: bit i (i = 1, 2, …) is bit
// 64 − ((i − 1) mod 64) … of word (i − 1) / 64, counting from the top.
inline constexpr int kTwoOverPiWords = 280;
extern const std::uint64_t kTwoOverPi[kTwoOverPiWords];

// π/4, truncated.
inline constexpr int kQuarterPiWords = 12;
extern const std::uint64_t kQuarterPi[kQuarterPiWords];

// sin(j/128) and cos(j/128) for j = 0 … 101 (101/128 > π/4), rounded to
// 128 bits; step 0 is not used.
inline constexpr int kTrigStepsPerUnit = 128;
inline constexpr int kTrigSteps = 102;
extern const std::uint64_t kSineSteps[kTrigSteps][2];
extern const std::uint64_t kCosineSteps[kTrigSteps][2];

}  // namespace quadrix

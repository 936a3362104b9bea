// SPDX-License-Identifier: GPL-3.0-or-later
// The speaker's band-limited square wave.

#include "frontends/common/square_wave.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace quadrix {
namespace {

constexpr int kRate = 48000;

std::vector<float> Render(SquareWave& wave, int milliseconds) {
  std::vector<float> samples(static_cast<std::size_t>(kRate) * milliseconds / 1000);
  // In device-sized pieces, as the audio thread asks for them.
  for (std::size_t at = 0; at < samples.size(); at += 256) {
    wave.Render(samples.data() + at, static_cast<int>(std::min<std::size_t>(256, samples.size() - at)));
  }
  return samples;
}

// The amplitude of the component at `hertz` (a single-bin DFT).
double Amplitude(const std::vector<float>& samples, double hertz) {
  std::complex<double> sum;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    sum += static_cast<double>(samples[i]) * std::polar(1.0, -2.0 * std::numbers::pi * hertz * i / kRate);
  }
  return 2.0 * std::abs(sum) / static_cast<double>(samples.size());
}

TEST(SquareWaveTest, A440HzToneOf100MsSoundsFor100MsAt440Hz) {
  SquareWave wave(kRate);
  const std::vector<float> before = Render(wave, 20);
  wave.SetFrequency(440);
  std::vector<float> samples = Render(wave, 100);
  wave.SetFrequency(0);
  const std::vector<float> after = Render(wave, 50);

  for (float s : before) ASSERT_EQ(s, 0.0f);
  // Sounding: from the first to the last sample above a small threshold.
  samples.insert(samples.end(), after.begin(), after.end());
  std::size_t first = samples.size(), last = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (std::fabs(samples[i]) > 0.01f) {
      first = std::min(first, i);
      last = i;
    }
  }
  const double soundingMs = (last - first + 1) * 1000.0 / kRate;
  EXPECT_NEAR(soundingMs, 100.0, 4.0);
  EXPECT_LT(first, static_cast<std::size_t>(kRate / 1000));  // starts within a millisecond

  // 44 periods in 100 ms: 88 sign changes.
  int crossings = 0;
  for (std::size_t i = first + 1; i <= last; ++i) {
    if ((samples[i - 1] < 0) != (samples[i] < 0)) ++crossings;
  }
  EXPECT_NEAR(crossings, 88, 2);
  wave.SetFrequency(0);
  EXPECT_TRUE(wave.Quiet());
}

TEST(SquareWaveTest, HasTheSquareWavesOddHarmonicsAtAModestLevel) {
  SquareWave wave(kRate);
  wave.SetFrequency(1000);
  Render(wave, 10);  // past the fade-in
  const std::vector<float> samples = Render(wave, 100);
  const double fundamental = SquareWave::kLevel * 4.0 / std::numbers::pi;
  EXPECT_NEAR(Amplitude(samples, 1000), fundamental, fundamental * 0.01);
  EXPECT_NEAR(Amplitude(samples, 3000), fundamental / 3, fundamental * 0.01);
  EXPECT_NEAR(Amplitude(samples, 2000), 0.0, fundamental * 0.01);  // no even harmonics
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  EXPECT_LT(peak, 0.3f);
}

// The title's 9000 Hz ticks: a naive square wave at 48 kHz folds its 3rd and
// 5th harmonics (27 and 45 kHz) down to 21 and 3 kHz.
TEST(SquareWaveTest, HighTonesDoNotAlias) {
  SquareWave wave(kRate);
  wave.SetFrequency(9000);
  Render(wave, 10);
  const std::vector<float> samples = Render(wave, 100);
  const double fundamental = Amplitude(samples, 9000);
  EXPECT_GT(fundamental, 0.2);
  EXPECT_LT(Amplitude(samples, 21000), fundamental * 1e-3);
  EXPECT_LT(Amplitude(samples, 3000), fundamental * 1e-3);
}

// A tone that jumps to full level clicks; the wave's level rises and falls
// over the fade instead.
TEST(SquareWaveTest, StartsAndStopsWithAFade) {
  SquareWave wave(kRate);
  wave.SetFrequency(440);
  const std::vector<float> start = Render(wave, 30);
  wave.SetFrequency(0);
  const std::vector<float> stop = Render(wave, 30);

  const double fadeSamples = SquareWave::kFadeMs * kRate / 1000;
  const double peak = SquareWave::kLevel * 1.2;  // the band limit overshoots by at most 18 %
  for (std::size_t i = 0; i < start.size(); ++i) {
    ASSERT_LE(std::fabs(start[i]), peak * std::min(1.0, (i + 1) / fadeSamples)) << i;
  }
  for (std::size_t i = 0; i < stop.size(); ++i) {
    ASSERT_LE(std::fabs(stop[i]), peak * std::max(0.0, 1.0 - i / fadeSamples) + 1e-6) << i;
  }
  // Loud in between: the fade is short.
  float loudest = 0;
  for (std::size_t i = static_cast<std::size_t>(fadeSamples); i < start.size(); ++i) {
    loudest = std::max(loudest, std::fabs(start[i]));
  }
  EXPECT_GT(loudest, SquareWave::kLevel * 0.9);
}

TEST(SquareWaveTest, ToneAboveNyquistIsSilentNotAliased) {
  SquareWave wave(kRate);
  wave.SetFrequency(30000);
  for (float s : Render(wave, 20)) ASSERT_EQ(s, 0.0f);
}

}  // namespace
}  // namespace quadrix

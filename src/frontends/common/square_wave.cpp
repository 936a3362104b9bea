// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/common/square_wave.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quadrix {
namespace {

int OddHarmonicsBelowNyquist(int hertz, int sampleRate) {
  if (hertz <= 0) return 0;
  const double nyquist = sampleRate / 2.0;
  int count = 0;
  while (count < SquareWave::kMaxHarmonics && (2.0 * count + 1.0) * hertz < nyquist) ++count;
  return count;
}

}  // namespace

void SquareWave::Render(float* out, int frames) {
  const int requested = requested_.load(std::memory_order_acquire);
  if (requested != 0 && requested != playing_) {
    // A new tone, or a change of pitch while sounding: the phase runs on, so
    // a change of pitch is click-free as on the speaker.
    playing_ = requested;
    harmonics_ = OddHarmonicsBelowNyquist(playing_, sampleRate_);
  }
  const double target = requested != 0 ? 1.0 : 0.0;
  const double step = 1000.0 / (kFadeMs * sampleRate_);

  for (int i = 0; i < frames; ++i) {
    if (envelope_ < target) envelope_ = std::min(target, envelope_ + step);
    if (envelope_ > target) envelope_ = std::max(target, envelope_ - step);
    if (envelope_ == 0.0 && target == 0.0) {
      // Faded out: start the next tone at the beginning of a period.
      playing_ = 0;
      phase_ = 0.0;
      std::fill(out + i, out + frames, 0.0f);
      break;
    }
    out[i] = static_cast<float>(envelope_) * NextSample();
  }
  quiet_.store(playing_ == 0, std::memory_order_release);
}

// (4/π) Σ sin(kθ)/k over the odd k below Nyquist; the harmonics come from
// rotating e^{iθ} by e^{2iθ}, one sine and cosine a sample.
float SquareWave::NextSample() {
  const double theta = 2.0 * std::numbers::pi * phase_;
  const double c1 = std::cos(theta), s1 = std::sin(theta);
  const double c2 = c1 * c1 - s1 * s1, s2 = 2.0 * c1 * s1;
  double c = c1, s = s1, sum = 0.0;
  for (int k = 0; k < harmonics_; ++k) {
    sum += s / (2 * k + 1);
    const double next = c * c2 - s * s2;
    s = s * c2 + c * s2;
    c = next;
  }
  phase_ += static_cast<double>(playing_) / sampleRate_;
  phase_ -= std::floor(phase_);
  return static_cast<float>(kLevel * 4.0 / std::numbers::pi * sum);
}

}  // namespace quadrix

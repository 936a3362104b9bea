// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The PC speaker's square wave, band-limited for a sampled output.
//
// The speaker is a square wave at the programmed frequency, switched on and
// off by the program. A naive square wave aliases badly at the title's
// 9000 Hz ticks, so the wave is built from its odd harmonics below the
// Nyquist frequency. Each start and stop fades over a few milliseconds so
// that switching does not click.
//
// SetFrequency may be called from any thread; Render runs on the audio
// thread. Nothing here knows about SDL. The page's Web Audio speaker builds
// the same wave from these constants.

#include <atomic>

namespace quadrix {

class SquareWave {
 public:
  static constexpr float kLevel = 0.2f;     // peak amplitude of the plain square wave, of full scale
  static constexpr double kFadeMs = 3.0;   // duration of the fade in and out
  static constexpr int kMaxHarmonics = 400;  // enough for the lowest audible tones

  explicit SquareWave(int sampleRate) : sampleRate_(sampleRate) {}

  // Sets the rate before rendering starts (the device may choose its own).
  void SetSampleRate(int sampleRate) { sampleRate_ = sampleRate; }
  int SampleRate() const { return sampleRate_; }

  // The tone to play from now on; 0 (or less) is silence.
  void SetFrequency(int hertz) { requested_.store(hertz > 0 ? hertz : 0, std::memory_order_release); }
  int RequestedFrequency() const { return requested_.load(std::memory_order_acquire); }

  // True once a silence request has faded out completely.
  bool Quiet() const { return quiet_.load(std::memory_order_acquire); }

  // Fills `frames` mono samples.
  void Render(float* out, int frames);

 private:
  float NextSample();

  int sampleRate_;
  std::atomic<int> requested_{0};
  std::atomic<bool> quiet_{true};
  // Audio-thread state.
  int playing_ = 0;         // the frequency being played (also while fading out)
  int harmonics_ = 0;       // odd harmonics of playing_ below Nyquist
  double phase_ = 0.0;      // 0 ≤ phase < 1, one period of playing_
  double envelope_ = 0.0;   // 0 silent … 1 full level
};

}  // namespace quadrix

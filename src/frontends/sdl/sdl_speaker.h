// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The PC speaker on an SDL audio device.
//
// The device plays SquareWave from SDL's audio thread, so a tone sounds for
// as long as the program keeps it on, also while it blocks in a delay or a
// key read. An open device keeps its audio thread busy even in silence, so
// the device is opened at the first tone and closed again after a second
// of silence: a program waiting at its menu costs nothing.

#include <cstdint>
#include <string>

#include <SDL.h>

#include "frontends/common/square_wave.h"

namespace quadrix {

class SdlSpeaker {
 public:
  static constexpr std::uint64_t kCloseAfterSilenceMs = 1000;

  SdlSpeaker() = default;
  ~SdlSpeaker();
  SdlSpeaker(const SdlSpeaker&) = delete;
  SdlSpeaker& operator=(const SdlSpeaker&) = delete;

  // 0 is silence. Opens the device when needed; without a working audio
  // device the speaker stays silent (reported once on stderr).
  void SetFrequency(int hertz, std::uint64_t nowMs);

  // Closes the device once it has been silent long enough.
  void CloseIfIdle(std::uint64_t nowMs);
  // How long a wait may block before CloseIfIdle has work; -1: no limit.
  int MsUntilIdleCheck(std::uint64_t nowMs) const;

  bool DeviceOpen() const { return device_ != 0; }

 private:
  [[nodiscard]] bool Open();  // says once when there is no sound
  [[nodiscard]] bool OpenDevice();
  void Close();
  static void SDLCALL Callback(void* userdata, Uint8* stream, int length);

  SquareWave wave_{48000};
  SDL_AudioDeviceID device_ = 0;
  bool failed_ = false;          // opening failed once: stay silent
  std::uint64_t silentSinceMs_ = 0;
};

}  // namespace quadrix

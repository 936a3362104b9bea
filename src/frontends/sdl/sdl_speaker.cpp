// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/sdl/sdl_speaker.h"

#include <iostream>

#include "frontends/sdl/library_noise.h"
#include "numbers/x87_control.h"

namespace quadrix {

SdlSpeaker::~SdlSpeaker() { Close(); }

void SdlSpeaker::SetFrequency(int hertz, std::uint64_t nowMs) {
  if (hertz > 0 && !DeviceOpen() && !Open()) return;
  wave_.SetFrequency(hertz);
  if (hertz <= 0) silentSinceMs_ = nowMs;
}

void SdlSpeaker::CloseIfIdle(std::uint64_t nowMs) {
  if (DeviceOpen() && wave_.RequestedFrequency() == 0 && wave_.Quiet() &&
      nowMs - silentSinceMs_ >= kCloseAfterSilenceMs) {
    Close();
  }
}

int SdlSpeaker::MsUntilIdleCheck(std::uint64_t nowMs) const {
  if (!DeviceOpen() || wave_.RequestedFrequency() != 0) return -1;
  const std::uint64_t due = silentSinceMs_ + kCloseAfterSilenceMs;
  // Checked again shortly if the fade has not finished by then.
  return due > nowMs ? static_cast<int>(due - nowMs) : 10;
}

bool SdlSpeaker::Open() {
  if (failed_) return false;
  if (!OpenDevice()) {
    // Once: the program goes on without sound.
    std::cerr << "quadrix: kein Ton: kein Audiogerät nutzbar" << LibraryDetail(SDL_GetError()) << "\n";
    failed_ = true;
    return false;
  }
  return true;
}

bool SdlSpeaker::OpenDevice() {
  const QuietStandardError quiet;  // ALSA's own complaints about missing cards
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec desired{};
  desired.freq = 48000;
  desired.format = AUDIO_F32SYS;
  desired.channels = 1;
  desired.samples = 240;  // 5 ms: tone lengths stay close to the program's delays
  desired.callback = &SdlSpeaker::Callback;
  desired.userdata = this;
  SDL_AudioSpec obtained{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &desired, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  HoldProgramControlWord();  // so may the sound driver
  if (device_ == 0) return false;
  // The device starts paused: the callback does not run yet.
  wave_.SetSampleRate(obtained.freq);
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlSpeaker::Close() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);  // waits for the audio thread
  device_ = 0;
  wave_.SetFrequency(0);
}

void SDLCALL SdlSpeaker::Callback(void* userdata, Uint8* stream, int length) {
  auto* self = static_cast<SdlSpeaker*>(userdata);
  self->wave_.Render(reinterpret_cast<float*>(stream), length / static_cast<int>(sizeof(float)));
}

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
// The one symbol quadrix-video.so exports: the entry the program looks up
// when a run asks for a video.

#include "frontends/common/video_module.h"
#include "frontends/video/ffmpeg_video_sink.h"

extern "C" __attribute__((visibility("default"))) const quadrix::VideoModuleEntry* quadrix_video_module() {
  static constexpr quadrix::VideoModuleEntry kEntry{QUADRIX_BUILD_ID, quadrix::OpenFfmpegVideoSink};
  return &kEntry;
}

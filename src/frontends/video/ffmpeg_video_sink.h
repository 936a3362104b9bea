// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The video encoder on FFmpeg's libraries: VP9 and Opus in WebM, FFV1 (RGB,
// lossless) and FLAC (or VP9, H.264) in Matroska, H.264 and AAC in MP4 with
// its index at the front; WebVTT subtitle tracks (MP4: its timed text),
// chapters and a title. Everything that could make two runs differ is
// fixed: one thread, fixed encoder settings, no random identifiers or dates
// in the container, so the same frames and samples give the same bytes.
// The file is written through a PendingOutput, complete or not at all; the
// first write that fails stops the encoding with the file's own message.

#include <memory>
#include <string>
#include <variant>

#include "frontends/common/video_sink.h"

namespace quadrix {

[[nodiscard]] std::variant<std::unique_ptr<VideoSink>, std::string> OpenFfmpegVideoSink(
    const VideoSettings& settings, PendingOutput& file);

}  // namespace quadrix

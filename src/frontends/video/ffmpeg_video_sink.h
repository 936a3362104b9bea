// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The video encoder on FFmpeg's libraries: VP9 and Opus in WebM, or FFV1
// (RGB, lossless) and FLAC in Matroska. Everything that could make two runs
// differ is fixed: one thread, fixed encoder settings, no random identifiers
// or dates in the container, so the same frames and samples give the same
// bytes. The file is written through a PendingOutput, complete or not at all.

#include <memory>
#include <string>
#include <variant>

#include "frontends/common/video_sink.h"

namespace quadrix {

[[nodiscard]] std::variant<std::unique_ptr<VideoSink>, std::string> OpenFfmpegVideoSink(
    const VideoSettings& settings, PendingOutput& file);

}  // namespace quadrix

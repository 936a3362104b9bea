// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The video encoder is a module of its own, quadrix-video.so, loaded only
// when a run asks for a video: every other start of the program goes without
// FFmpeg's libraries and the codecs they pull in. The module hands the
// program one entry, found by its name. It calls back into the program for
// the file it writes (PendingOutput), so the program takes an entry only
// from a module of its own build: the same version, commit and interface.

#include <memory>
#include <string>
#include <variant>

#include "frontends/common/video_sink.h"

namespace quadrix {

struct VideoModuleEntry {
  // The build the module belongs to; first, so that it can be read before
  // anything else of a module from elsewhere is trusted.
  const char* build;
  std::variant<std::unique_ptr<VideoSink>, std::string> (*open)(const VideoSettings& settings, PendingOutput& file);
};

// The module's file and the name of its function that returns the entry.
inline constexpr const char* kVideoModuleFile = "quadrix-video.so";
inline constexpr const char* kVideoModuleEntryFunction = "quadrix_video_module";
using VideoModuleEntryFunction = const VideoModuleEntry* (*)();

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Finds and loads the video module (quadrix-video.so) when a run asks for a
// video: beside the program (the build tree), or from it in
// ../lib/<architecture>/quadrix/ (Debian's package) or ../lib/quadrix/ (an
// installation elsewhere). Never from the current directory: a module is code.

#include <string>
#include <variant>

#include "frontends/common/video_sink.h"

namespace quadrix {

// The module's encoder, or the message (one line, with "quadrix: ") why
// this installation writes no videos.
std::variant<VideoSinkFactory, std::string> LoadVideoModule();

}  // namespace quadrix

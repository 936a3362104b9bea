// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Subtitle cues as a WebVTT file (--captions-out): "WEBVTT", then each cue
// as its times and its lines, with the characters WebVTT reserves escaped.

#include <cstdint>
#include <string>
#include <vector>

#include "frontends/common/video_sink.h"

namespace quadrix {

// The cues with their times counted from originMs; those that end before it are left out.
std::string WebVttText(const std::vector<SubtitleCue>& cues, std::int64_t originMs);

}  // namespace quadrix

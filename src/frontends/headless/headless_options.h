// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the command line chooses for a headless run: its keys, the outputs
// written when it stops (headless_outputs.h lists them), and how a video
// is made.

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "frontends/common/video_sink.h"

namespace quadrix {

// Each output asked for: its option ("--screen-out") and the path given.
using OutputPaths = std::map<std::string, std::string, std::less<>>;

struct HeadlessOptions {
  std::optional<std::string> keys;      // a key script
  std::optional<std::string> keysFile;  // or the file that holds one
  OutputPaths outputs;
  bool tracePng = false;                // the trace with a picture per key read
  VideoSettings video;
  bool humanPace = false;               // pauses before the keys, for a video's viewer
  bool readingPace = false;             // with humanPace: as long as the new text takes to read
  bool skipOpening = false;             // the video starts at the menu
  bool captionsEnglish = false;         // --captions-out: the English subtitles, not the German
  VideoSinkFactory videoSinks;          // the encoder; empty in a build without one

  // The path given for this output, or null.
  const std::string* Output(std::string_view option) const {
    const auto found = outputs.find(option);
    return found == outputs.end() ? nullptr : &found->second;
  }
};

}  // namespace quadrix

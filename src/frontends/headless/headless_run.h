// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The headless front-end: the whole program against an in-memory PC, keys
// from a script, a virtual clock, and the screen state, a PNG, the event log
// and the trace files as outputs that are complete or absent.

#include <optional>
#include <string>

#include "frontends/common/video_sink.h"
#include "platform/graphics_screen.h"

namespace quadrix {

// What the command line chooses for a headless run: its keys, the files
// written when it stops, and the trace written before every key read.
struct HeadlessOptions {
  std::optional<std::string> keys;       // a key script
  std::optional<std::string> keysFile;   // or the file that holds one
  std::optional<std::string> screenOut;  // the screen state as JSON
  std::optional<std::string> pngOut;     // the screen as a picture
  std::optional<std::string> logOut;     // the event log
  std::optional<std::string> traceDir;   // NNNNNN.json (and .png) per key read
  bool tracePng = false;
  std::optional<std::string> videoOut;  // the run as a video
  VideoSettings video;
  bool humanPace = false;               // pauses before the keys, for a video's viewer
  bool readingPace = false;             // with humanPace: as long as the new text takes to read
  bool skipOpening = false;             // the video starts at the menu
  std::optional<std::string> captionsOut;  // the German subtitles as WebVTT
  bool captionsEnglish = false;            // the English ones instead
  VideoSinkFactory videoSinks;          // the encoder; empty in a build without one
};

// Runs the program on the keys of the script or the file; returns the
// process exit status: the program's own exit code when it ended, 0 when it
// stopped for want of a key, 2 when the run failed (bad keys, an output that
// cannot be written: the message on stderr, and no output of the run left).
int RunHeadless(const HeadlessOptions& options, const DriverSource& drivers);

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line of the program.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/frontend_list.h"
#include "frontends/common/video_sink.h"
#include "frontends/terminal/terminal_options.h"

namespace quadrix {

// kAuto, then one value per front-end of cmake/layers.cmake: kSdl, kTerminal, …
#define QUADRIX_FRONTEND_CHOICE(Name, name) k##Name,
enum class FrontendChoice { kAuto, QUADRIX_FRONTENDS(QUADRIX_FRONTEND_CHOICE) };
#undef QUADRIX_FRONTEND_CHOICE

struct Options {
  FrontendChoice frontend = FrontendChoice::kAuto;
  bool mute = false;
  TerminalGraphics terminalGraphics = TerminalGraphics::kAuto;  // --graphics=
  bool readingAidEnglish = false;  // --reading-aid=en: terminal only
  // Headless only.
  std::optional<std::string> keys;      // --keys=SCRIPT
  std::optional<std::string> keysFile;  // --keys-file=FILE, read when the run starts
  std::optional<std::string> screenOut;
  std::optional<std::string> pngOut;
  std::optional<std::string> logOut;
  std::optional<std::string> traceDir;
  bool tracePng = false;
  std::optional<std::string> videoOut;  // --video-out=FILE
  VideoSettings video;                  // the extension, --video-codec=, --video-size=, --video-fps=, --video-title=, --video-keys
  bool humanPace = false;               // --video-pace=human (and reading)
  bool readingPace = false;             // --video-pace=reading
  bool skipOpening = false;             // --video-skip-opening
  std::optional<std::string> captionsOut;  // --captions-out=FILE
  bool captionsEnglish = false;            // --captions-lang=en
};

struct ShowHelp {};
struct ShowVersion {};
struct UsageError {
  std::string message;  // one line, names the offending option
};

using ParsedCommandLine = std::variant<Options, ShowHelp, ShowVersion, UsageError>;

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv);
// Every option the command line takes, by name ("--keys", "--mute"); the
// help names each of them.
std::vector<std::string_view> OptionNames();

}  // namespace quadrix

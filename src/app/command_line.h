// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line of the program.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "frontends/headless/headless_options.h"
#include "frontends/terminal/terminal_options.h"

namespace quadrix {

enum class FrontendChoice { kAuto, kSdl, kTerminal, kHeadless };

struct Options {
  FrontendChoice frontend = FrontendChoice::kAuto;
  bool mute = false;
  TerminalGraphics terminalGraphics = TerminalGraphics::kAuto;  // --graphics=
  bool readingAidEnglish = false;  // --reading-aid=en: terminal only
  HeadlessOptions headless;  // --keys, --keys-file, the outputs, --trace-png, --video-*: headless only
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

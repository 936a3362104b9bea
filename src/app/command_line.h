// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line of the program.

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/frontend_list.h"
#include "frontends/headless/headless_options.h"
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

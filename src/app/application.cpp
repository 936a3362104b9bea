// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/application.h"

#include <cstdlib>
#include <iostream>

#include "app/command_line.h"
#include "app/usage_text.h"
#include "app/video_module_loader.h"
#include "frontends/common/driver_directory.h"
#include "frontends/headless/headless_run.h"
#include "numbers/x87_control.h"
#include "system/display.h"
#ifdef QUADRIX_HAVE_SDL
#include "frontends/sdl/sdl_frontend.h"
#endif
#ifdef QUADRIX_HAVE_TERMINAL
#include "frontends/terminal/terminal_frontend.h"
#endif

namespace quadrix {
namespace {

constexpr int kUsageStatus = 2;

int RunSdl([[maybe_unused]] const Options& options, [[maybe_unused]] const DriverSource& drivers,
           bool fallBackToTerminal) {
#ifdef QUADRIX_HAVE_SDL
  // The window front-end has said why when it does not open.
  if (const std::optional<int> status = RunSdlFrontend(SdlOptions{.mute = options.mute}, drivers)) return *status;
#else
  std::cerr << "quadrix: kein Fenster: diese Fassung hat keine Fenster-Oberfläche\n";
#endif
  if (fallBackToTerminal) return -1;
  return kUsageStatus;
}

int RunTerminal([[maybe_unused]] const Options& options, [[maybe_unused]] const DriverSource& drivers) {
#ifdef QUADRIX_HAVE_TERMINAL
  return RunTerminalFrontend(TerminalOptions{.graphics = options.terminalGraphics,
                                             .mute = options.mute,
                                             .readingAidEnglish = options.readingAidEnglish},
                             drivers);
#elif defined(_WIN32)
  std::cerr << "quadrix: die Windows-Fassung hat keine Terminal-Oberfläche; "
               "für Läufe ohne Fenster: --frontend=headless (siehe --help)\n";
  return kUsageStatus;
#else
  std::cerr << "quadrix: diese Fassung hat keine Terminal-Oberfläche\n";
  return kUsageStatus;
#endif
}

// The video module is loaded only for a run that writes a video; without it
// the run is refused before it starts.
int RunHeadlessWithVideo(const Options& options, const DriverSource& drivers) {
  HeadlessOptions headless = options.headless;
  if (headless.Output("--video-out")) {
    auto loaded = LoadVideoModule();
    if (const auto* message = std::get_if<std::string>(&loaded)) {
      std::cerr << *message << "\n";
      return kUsageStatus;
    }
    headless.videoSinks = std::move(std::get<VideoSinkFactory>(loaded));
  }
  return RunHeadless(headless, drivers);
}

}  // namespace

int RunApplication(int argc, const char* const* argv) {
  // Every Real80 operation with 64-bit significands, whatever the system
  // started the process with (Windows: 53).
  HoldProgramControlWord();
  const ParsedCommandLine parsed = ParseCommandLine(argc, argv);
  if (const auto* error = std::get_if<UsageError>(&parsed)) {
    std::cerr << error->message << "\n";
    return kUsageStatus;
  }
  if (std::holds_alternative<ShowHelp>(parsed)) {
    std::cout << (PrefersEnglish(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"))
                      ? UsageTextEnglish()
                      : UsageText());
    return 0;
  }
  if (std::holds_alternative<ShowVersion>(parsed)) {
    std::cout << "Quadrix " << QUADRIX_VERSION << "\n";
    return 0;
  }
  const Options& options = std::get<Options>(parsed);
  const DriverDirectory drivers = DriverDirectory::Standard();

  switch (options.frontend) {
    case FrontendChoice::kHeadless:
      return RunHeadlessWithVideo(options, drivers);
    case FrontendChoice::kSdl:
      return RunSdl(options, drivers, false);
    case FrontendChoice::kTerminal:
#ifdef QUADRIX_HAVE_TERMINAL
      if (!OnATerminal()) {
        std::cerr << "quadrix: --frontend=terminal braucht ein Terminal an Ein- und Ausgabe\n";
        return kUsageStatus;
      }
#endif
      return RunTerminal(options, drivers);
    case FrontendChoice::kAuto:
      break;
  }
  if (DisplayReachable()) {
    const int status = RunSdl(options, drivers, OnATerminal());
    if (status != -1) return status;
  }
  if (OnATerminal()) return RunTerminal(options, drivers);
  std::cerr << "quadrix: keine Anzeige und kein Terminal erreichbar; "
               "für Läufe ohne Bildschirm: --frontend=headless (siehe --help)\n";
  return kUsageStatus;
}

}  // namespace quadrix

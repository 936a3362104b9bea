// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/frontend_registry.h"

#include <iostream>
#include <optional>
#include <utility>

#include "app/video_module_loader.h"
#include "frontends/headless/headless_run.h"
#include "system/display.h"
#ifdef QUADRIX_HAVE_SDL
#include "frontends/sdl/sdl_frontend.h"
#endif
#ifdef QUADRIX_HAVE_TERMINAL
#include "frontends/terminal/terminal_frontend.h"
#endif

namespace quadrix {

// Decides which front-end runs and starts it. Each front-end has a pair of functions, one telling
// whether auto takes it here and one running it, and a constant table made from the
// QUADRIX_FRONTENDS list ties the pair to its enum value and name. RunFrontend calls a named entry
// straight away; for auto it walks the table in order and moves on only when a run gives
// kTryNextFrontend. SDL or the terminal, when left out of the build, keeps its Start function,
// which then only prints a message and gives a status.
bool AutoTakesSdl() { return DisplayReachable(); }

// RunSdlFrontend gives no value when the window did not open, and only then is the end reached.
// There othersFollow decides: true lets auto go on with kTryNextFrontend, while --frontend=sdl,
// which comes with false, ends with status 2.
int StartSdl([[maybe_unused]] const Options& options, [[maybe_unused]] const DriverSource& drivers,
             bool othersFollow) {
#ifdef QUADRIX_HAVE_SDL
  // The window front-end has said why when it does not open.
  if (const std::optional<int> status = RunSdlFrontend(SdlOptions{.mute = options.mute}, drivers)) return *status;
#else
  std::cerr << "quadrix: kein Fenster: diese Fassung hat keine Fenster-Oberfläche\n";
#endif
  if (othersFollow) return kTryNextFrontend;
  return kUsageStatus;
}

bool AutoTakesTerminal() { return OnATerminal(); }

int StartTerminal([[maybe_unused]] const Options& options, [[maybe_unused]] const DriverSource& drivers, bool) {
#ifdef QUADRIX_HAVE_TERMINAL
  // For --frontend=terminal RunFrontend comes here without asking AutoTakesTerminal, so the
  // terminal has to be checked here too.
  if (!OnATerminal()) {
    std::cerr << "quadrix: --frontend=terminal braucht ein Terminal an Ein- und Ausgabe\n";
    return kUsageStatus;
  }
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
// the run is refused before it starts. auto never runs headless.
bool AutoTakesHeadless() { return false; }

int StartHeadless(const Options& options, const DriverSource& drivers, bool) {
  // A copy, because options is const and the sink factory must be added before the run.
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

namespace {

// The order follows the fields of FrontendEntry: (Sdl, sdl) becomes {FrontendChoice::kSdl, "sdl",
// AutoTakesSdl, StartSdl}.
#define QUADRIX_FRONTEND_ENTRY(Name, name) {FrontendChoice::k##Name, #name, AutoTakes##Name, Start##Name},
constexpr FrontendEntry kFrontends[] = {QUADRIX_FRONTENDS(QUADRIX_FRONTEND_ENTRY)};
#undef QUADRIX_FRONTEND_ENTRY

bool AutoTakes(const FrontendEntry& entry) { return entry.autoTakes(); }

}  // namespace

std::span<const FrontendEntry> Frontends() { return kFrontends; }

const FrontendEntry* FrontendCalled(std::string_view name) {
  for (const FrontendEntry& entry : kFrontends) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

std::string FrontendNames() {
  std::string names = "auto";
  for (std::size_t i = 0; i < std::size(kFrontends); ++i) {
    // Only the last name gets " oder ": with three entries, i = 0 and 1 add ", " and i = 2 adds "
    // oder ".
    names += i + 1 < std::size(kFrontends) ? ", " : " oder ";
    names += kFrontends[i].name;
  }
  return names;
}

int RunFrontend(const Options& options, const DriverSource& drivers) {
  for (const FrontendEntry& entry : kFrontends) {
    // kAuto matches no entry and falls through to the loop below. A named front-end is run without
    // asking autoTakes.
    if (entry.choice == options.frontend) return entry.run(options, drivers, false);
  }
  for (std::size_t i = 0; i < std::size(kFrontends); ++i) {
    if (!AutoTakes(kFrontends[i])) continue;
    // Looks ahead so that the last front-end auto would take is told false and gives a final
    // status instead of handing on.
    bool othersFollow = false;
    for (std::size_t later = i + 1; later < std::size(kFrontends) && !othersFollow; ++later) {
      othersFollow = AutoTakes(kFrontends[later]);
    }
    const int status = kFrontends[i].run(options, drivers, othersFollow);
    if (status != kTryNextFrontend) return status;
  }
  std::cerr << "quadrix: keine Anzeige und kein Terminal erreichbar; "
               "für Läufe ohne Bildschirm: --frontend=headless (siehe --help)\n";
  return kUsageStatus;
}

}  // namespace quadrix

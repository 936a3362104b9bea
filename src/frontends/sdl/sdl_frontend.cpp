// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/sdl/sdl_frontend.h"

#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include <SDL.h>

#include "frontends/common/run_program.h"
#include "frontends/sdl/library_noise.h"
#include "frontends/sdl/sdl_host.h"
#include "frontends/sdl/sdl_speaker.h"
#include "frontends/sdl/sdl_window.h"
#include "numbers/x87_control.h"

namespace quadrix {
namespace {

// SDL's video subsystem for the length of a run.
class SdlLibrary {
 public:
  SdlLibrary() {
    QuietSdlLog();
    const QuietStandardError quiet;
    ok_ = SDL_Init(SDL_INIT_VIDEO) == 0;
    HoldProgramControlWord();
  }
  ~SdlLibrary() { SDL_Quit(); }
  SdlLibrary(const SdlLibrary&) = delete;
  SdlLibrary& operator=(const SdlLibrary&) = delete;
  bool Ok() const { return ok_; }

 private:
  bool ok_ = false;
};

// SDL's video drivers that draw into memory only.
bool IsInvisible(std::string_view driver) { return driver == "offscreen" || driver == "dummy"; }

// Named in SDL_VIDEODRIVER, as tests and scripted runs do.
bool Requested(std::string_view driver) {
  const char* wanted = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  return wanted && driver == wanted;
}

// The farewell screen, or the graphics failure's message, stayed on the PC's
// screen after the program ended; a window would otherwise vanish with it.
void KeepLastScreenInView(Pc& pc, int milliseconds) {
  constexpr int kStep = 50;
  try {
    for (int waited = 0; waited < milliseconds && !pc.keyboard.KeyPending(); waited += kStep) pc.clock.Delay(kStep);
  } catch (const RunStopped&) {
    // The window was closed: nothing more to show.
  }
}

}  // namespace

std::optional<int> RunSdlFrontend(const SdlOptions& options, const DriverSource& drivers) {
  return RunSdlFrontend(options, drivers, SdlRunHooks{});
}

std::optional<int> RunSdlFrontend(const SdlOptions& options, const DriverSource& drivers, const SdlRunHooks& hooks) {
  SdlLibrary library;
  if (!library.Ok()) {
    std::cerr << "quadrix: kein Fenster: keine Anzeige erreichbar" << LibraryDetail(SDL_GetError()) << "\n";
    return std::nullopt;
  }
  if (const std::string driver = SDL_GetCurrentVideoDriver(); IsInvisible(driver) && !Requested(driver)) {
    // Without a display SDL falls back to drawing nowhere: no window then.
    std::cerr << "quadrix: kein Fenster: keine Anzeige erreichbar\n";
    return std::nullopt;
  }
  std::string error;
  std::unique_ptr<SdlWindow> window;
  {
    const QuietStandardError quiet;
    window = SdlWindow::Open(error);
    HoldProgramControlWord();  // the renderer's driver may have changed it
  }
  if (!window) {
    std::cerr << "quadrix: kein Fenster: das Fenster lässt sich nicht öffnen" << LibraryDetail(error.c_str()) << "\n";
    return std::nullopt;
  }
  // A program waiting at its menu should not keep the screen awake.
  SDL_EnableScreenSaver();
  SDL_StartTextInput();

  std::unique_ptr<SdlSpeaker> speaker;
  if (!options.mute) speaker = std::make_unique<SdlSpeaker>();
  SdlHost host(*window, speaker.get());
  ProgramRun run(host, drivers);
  if (hooks.idle) host.SetIdleHook(hooks.idle);
  if (hooks.presented) host.SetPresentHook(hooks.presented);
  if (hooks.keyRead) host.SetKeyReadHook(hooks.keyRead);
  if (hooks.started) hooks.started(host);

  const RunOutcome outcome = run.Run();
  if (outcome.ended) KeepLastScreenInView(run.pc(), hooks.finalScreenMs);
  ReportFailure(outcome);
  return outcome.ended ? outcome.exitCode : 0;
}

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/sdl/sdl_host.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "frontends/sdl/screenshot.h"
#include "numbers/x87_control.h"
#include "frontends/sdl/sdl_keys.h"
#include "render/screen_phases.h"

namespace quadrix {

// Joins the program's blocking calls to SDL's event queue. Key waits and delays repeat one round:
// handle queued events, present a changed screen, then sleep until an event or the next wake time.
// PresentIfChanged compares a snapshot from CurrentState with shown_, the state last presented,
// and does nothing when they match and no redraw is asked for. Closing the window throws
// RunStopped out of the event handling, through whichever call is active. pc_ must be set before
// any of these calls.
SdlHost::SdlHost(SdlWindow& window, SdlSpeaker* speaker)
    : window_(window), speaker_(speaker), startMs_(NowMs()) {}

void SdlHost::WaitForKey(KeyQueue& queue) {
  for (;;) {
    HandlePendingEvents();
    if (!queue.Empty()) return;
    PresentIfChanged();
    const std::uint64_t now = NowMs();
    if (speaker_) speaker_->CloseIfIdle(now);
    if (idleHook_) {
      idleHook_(*this);
      if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) continue;
    }
    WaitForEvent(MsUntilNextWake(NowMs()));
  }
}

void SdlHost::PollKeys(KeyQueue& /*queue: keys arrive in it as they come*/) {
  HandlePendingEvents();
  PresentIfChanged();
}

void SdlHost::Delay(int milliseconds) {
  // A negative delay counts as 0, and even then one round of events and presenting takes place
  // before the return.
  const std::uint64_t deadline = NowMs() + static_cast<std::uint64_t>(std::max(milliseconds, 0));
  for (;;) {
    HandlePendingEvents();
    PresentIfChanged();
    const std::uint64_t now = NowMs();
    if (speaker_) speaker_->CloseIfIdle(now);
    if (now >= deadline) return;
    int timeout = static_cast<int>(deadline - now);
    // With 100 ms left and a blink due in 30, it sleeps 30 and goes round again; -1 means no wake
    // is due and leaves the timeout alone.
    if (const int wake = MsUntilNextWake(now); wake >= 0) timeout = std::min(timeout, wake);
    WaitForEvent(timeout);
  }
}

void SdlHost::Tone(int hertz) {
  if (speaker_) speaker_->SetFrequency(hertz, NowMs());
}

void SdlHost::Silence() {
  if (speaker_) speaker_->SetFrequency(0, NowMs());
}

void SdlHost::Present() {
  const std::uint64_t now = NowMs();
  // Calls that come sooner return without handling events either, which keeps frequent calls from
  // a computation cheap.
  if (now - lastPresentCheckMs_ < kPresentIntervalMs) return;
  lastPresentCheckMs_ = now;
  HandlePendingEvents();
  PresentIfChanged();
}

void SdlHost::KeyRead(std::uint8_t code) {
  if (keyReadHook_) keyReadHook_(code);
}

void SdlHost::HandlePendingEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
  // The video driver behind SDL may have changed the x87's precision.
  HoldProgramControlWord();
}

void SdlHost::WaitForEvent(int timeoutMs) {
  SDL_Event event;
  // A wake time already due gives 0, which is raised to 1 ms so that the callers' loops still
  // sleep instead of spinning.
  const int got = timeoutMs < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, std::max(timeoutMs, 1));
  // Comes before HandleEvent, which may throw RunStopped and would skip it.
  HoldProgramControlWord();
  if (got) HandleEvent(event);
}

void SdlHost::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      throw RunStopped{};
    case SDL_KEYDOWN:
      HandleKeyDown(event.key);
      break;
    case SDL_TEXTINPUT:
      for (const PcKey& key : TranslateTextInput(event.text.text)) KeepKey(key);
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
          redrawNeeded_ = true;
          break;
        default:
          break;
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      // Textures may be lost in a reset, but last_.image lies in ordinary memory, so the redraw
      // needs no new rendering.
      window_.DropTextures();
      redrawNeeded_ = true;
      break;
    default:
      break;
  }
}

void SdlHost::HandleKeyDown(const SDL_KeyboardEvent& key) {
  const KeyDown down = TranslateKeyDown(key.keysym.sym, key.keysym.scancode, key.keysym.mod);
  switch (down.action) {
    case KeyDownAction::kNone:
      break;
    case KeyDownAction::kKey:
      KeepKey(down.key);  // also when held down: the key repeats
      break;
    case KeyDownAction::kToggleFullscreen:
      if (!key.repeat) window_.ToggleFullscreen();
      break;
    case KeyDownAction::kScreenshot:
      if (!key.repeat) {
        std::error_code error;
        // The error_code form reports a missing directory instead of throwing; "." then stands in.
        const std::filesystem::path directory = std::filesystem::current_path(error);
        SaveScreenshot(*pc_, error ? std::filesystem::path(".") : directory);
      }
      break;
  }
}

// In graphics mode the cells, cursor and phases keep their defaults, so two graphics states differ
// by generation alone.
SdlHost::ScreenState SdlHost::CurrentState(std::uint64_t nowMs) const {
  ScreenState state;
  if (pc_->graphics.IsOpen()) {
    state.graphics = true;
    state.generation = pc_->graphics.Generation();
    return state;
  }
  for (int row = 1; row <= TextConsole::kRows; ++row) {
    for (int column = 1; column <= TextConsole::kColumns; ++column) {
      // Rows and columns count from 1: column 1 of row 2 lands at index kColumns.
      state.cells[static_cast<std::size_t>((row - 1) * TextConsole::kColumns + column - 1)] = pc_->text.At(column, row);
    }
  }
  state.cursor = pc_->text.Cursor();
  const TextRenderOptions phases = PhasesAt(pc_->text, static_cast<std::int64_t>(nowMs - startMs_));
  state.blinkVisible = phases.blinkVisible;
  state.cursorVisible = phases.cursorVisible;
  return state;
}

int SdlHost::MsUntilNextWake(std::uint64_t nowMs) const {
  int wake = -1;
  const auto soonest = [&wake](int ms) {
    // Keeps the smaller of the times that exist: 120 and 40 give 40, while -1 is ignored.
    if (ms >= 0 && (wake < 0 || ms < wake)) wake = ms;
  };
  if (!pc_->graphics.IsOpen()) soonest(MsUntilPhaseChange(pc_->text, static_cast<std::int64_t>(nowMs - startMs_)));
  if (speaker_) soonest(speaker_->MsUntilIdleCheck(nowMs));
  return wake;
}

const IndexedImage& SdlHost::TextFrame(const ScreenState& state) {
  // Changed cells or a moved cursor make all four pictures stale, so they are dropped together;
  // each is rendered again only when its phase comes up.
  if (!textFrames_.valid || textFrames_.cells != state.cells || !(textFrames_.cursor == state.cursor)) {
    textFrames_ = {.valid = true, .cells = state.cells, .cursor = state.cursor, .byPhase = {}};
  }
  // Visible blinking text with a hidden cursor gives index 2.
  std::optional<IndexedImage>& frame = textFrames_.byPhase[(state.blinkVisible ? 2 : 0) + (state.cursorVisible ? 1 : 0)];
  if (!frame) frame = RenderText(pc_->text, {.blinkVisible = state.blinkVisible, .cursorVisible = state.cursorVisible});
  return *frame;
}

void SdlHost::PresentIfChanged() {
  const ScreenState state = CurrentState(NowMs());
  // Number 0 means nothing was presented yet; the first picture must go out even if the screen
  // equals the default shown_.
  if (!redrawNeeded_ && state == shown_ && last_.number != 0) return;
  // This does not count as a present: the number stays and the hook is not called.
  if (redrawNeeded_ && state == shown_ && last_.number != 0) {
    // Only the window needs the picture again.
    redrawNeeded_ = false;
    window_.Show(last_.image, true);
    return;
  }
  if (state.graphics) {
    const auto& pixels = pc_->graphics.Pixels();
    last_.image.width = GraphicsScreen::kWidth;
    last_.image.height = GraphicsScreen::kHeight;
    last_.image.pixels.assign(pixels.begin(), pixels.end());
    last_.phases = {};
  } else {
    last_.phases = {.blinkVisible = state.blinkVisible, .cursorVisible = state.cursorVisible};
    last_.image = TextFrame(state);
  }
  last_.graphics = state.graphics;
  ++last_.number;
  shown_ = state;
  window_.Show(last_.image, redrawNeeded_);
  redrawNeeded_ = false;
  // Called last, so that the hook finds last_ and shown_ already describing the new frame.
  if (presentHook_) presentHook_(*this);
}

}  // namespace quadrix

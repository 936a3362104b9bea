// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/terminal/terminal_host.h"

#include <algorithm>
#include <chrono>

#include "frontends/terminal/dynamic_colours.h"
#include "frontends/terminal/reading_aid_view.h"
#include "frontends/terminal/text_placement.h"
#include "frontends/terminal/text_view.h"
#include "render/cursor_visibility.h"

namespace quadrix {

TerminalHost::TerminalHost(TerminalDevice& device, const TerminalSettings& settings)
    : device_(device),
      settings_(settings),
      graphics_(settings.graphics, settings.depth, settings.symbols, settings.sixelLimit, settings.opaqueSixelUpdates),
      size_(CurrentSize()) {
  writer_.SetAscii(settings.ascii);
  if (settings.upperHalf) decoder_.SetUpperHalf(*settings.upperHalf);
  startMs_ = NowMs();
  std::string enterExtra, leaveExtra = graphics_.ClearSequence();
  if (settings.cursorColour) {
    enterExtra += kSetCursorColour;
    leaveExtra += CursorColourBack(settings.cursorColourBack);
  }
  if (!settings.backgroundBack.empty()) {
    enterExtra += kSetBackground;
    leaveExtra += BackgroundBack(settings.backgroundBack);
  }
  device_.SetEnterExtra(enterExtra);
  device_.SetLeaveExtra(leaveExtra);
}

TerminalHost::~TerminalHost() = default;

TerminalSize TerminalHost::CurrentSize() const {
  TerminalSize size = device_.Size();
  if ((size.pixelWidth <= 0 || size.pixelHeight <= 0) && settings_.cellWidth > 0 && settings_.cellHeight > 0) {
    size.pixelWidth = size.columns * settings_.cellWidth;
    size.pixelHeight = size.rows * settings_.cellHeight;
  }
  return size;
}

std::int64_t TerminalHost::NowMs() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void TerminalHost::WaitForKey(KeyQueue& queue) {
  for (;;) {
    HandleSignals();
    WaitWhileTooSmall();
    if (!queue.Empty()) return;  // typed ahead: no need to draw before the program takes it
    Show(true);
    Pump(NextWakeUp(NowMs()));
  }
}

void TerminalHost::PollKeys(KeyQueue& /*queue: keys arrive in it as they come*/) {
  HandleSignals();
  WaitWhileTooSmall();
  const std::int64_t now = NowMs();
  if (now - lastPresentMs_ >= kPresentIntervalMs) {
    lastPresentMs_ = now;
    Show(false);
  }
  Pump(0);
}

void TerminalHost::Delay(int milliseconds) {
  const std::int64_t deadline = NowMs() + std::max(0, milliseconds);
  for (;;) {
    HandleSignals();
    WaitWhileTooSmall();
    Show(false);
    const std::int64_t now = NowMs();
    if (now >= deadline) return;
    int timeout = static_cast<int>(deadline - now);
    const int wake = NextWakeUp(now);
    if (wake >= 0 && wake < timeout) timeout = wake;
    Pump(timeout);
  }
}

void TerminalHost::Tone(int hertz) {
  // A terminal cannot play tones. The program's 440 Hz signals ring its bell:
  // the rejection tone, and the warning under the disclaimer, which is meant
  // to be heard as well. The title's ticks are left out.
  if (hertz == 440 && !settings_.mute) pendingOutput_ += '\a';
}

void TerminalHost::Present() {
  HandleSignals();
  const std::int64_t now = NowMs();
  if (now - lastPresentMs_ < kPresentIntervalMs) return;
  lastPresentMs_ = now;
  Pump(0);
  WaitWhileTooSmall();
  Show(false);
}

void TerminalHost::TypedAhead(std::string_view bytes) { Decode(bytes, NowMs()); }

void TerminalHost::Pump(int timeoutMs) {
  device_.Wait(timeoutMs);
  Decode(device_.ReadAvailable(), NowMs());
}

void TerminalHost::Decode(std::string_view bytes, std::int64_t now) {
  if (!bytes.empty()) {
    decoder_.Feed(bytes);
    if (decoder_.WaitingForMore()) {
      escapeDeadline_ = now + KeyDecoder::kEscapeTimeoutMs;
    } else {
      escapeDeadline_.reset();
    }
  } else if (escapeDeadline_ && now >= *escapeDeadline_) {
    decoder_.TimeoutPassed();
    escapeDeadline_.reset();
  }
  for (const PcKey& key : decoder_.TakeKeys()) KeepKey(key);
}

int TerminalHost::NextWakeUp(std::int64_t now) const {
  int timeout = -1;
  auto consider = [&](std::int64_t at) {
    const int ms = static_cast<int>(std::clamp<std::int64_t>(at - now, 0, 1 << 30));
    if (timeout < 0 || ms < timeout) timeout = ms;
  };
  if (escapeDeadline_) consider(*escapeDeadline_);
  if (pc_ && !showingGraphics_ && textFrameHeld_) consider(nextTextFrameMs_);
  if (pc_ && !showingGraphics_ && AnyCellBlinks(pc_->text)) {
    consider(startMs_ + NextBlinkChange(now - startMs_));
  }
  if (pc_ && showingGraphics_ && pc_->graphics.Generation() != shownGeneration_) {
    consider(lastPictureMs_ + pictureIntervalMs_);
  }
  return timeout;
}

void TerminalHost::InvalidateScreen() {
  writer_.Invalidate();
  pictureValid_ = false;
}

void TerminalHost::HandleSignals() {
  const TerminalSignals signals = device_.TakeSignals();
  if (signals.stopSignal != 0) {
    stopSignal_ = signals.stopSignal;
    throw RunStopped{};
  }
  if (signals.suspend) device_.Suspend();
  if (signals.resumed) device_.Resume();
  if (signals.suspend || signals.resumed || signals.resized) {
    size_ = CurrentSize();
    InvalidateScreen();
  }
}

void TerminalHost::WaitWhileTooSmall() {
  if (size_.columns >= kMinColumns && size_.rows >= kMinRows) return;
  while (size_.columns < kMinColumns || size_.rows < kMinRows) {
    std::string out;
    out.swap(pendingOutput_);
    writer_.Render(SizeNotice(size_.columns, size_.rows, settings_.ascii), std::nullopt, out);
    if (!out.empty()) device_.Write(out);
    device_.Wait(-1);
    // Keys typed now are dropped: the screen they would act on is not shown.
    device_.ReadAvailable();
    decoder_.Reset();
    escapeDeadline_.reset();
    HandleSignals();
  }
  InvalidateScreen();
}

bool TerminalHost::PictureDue(std::int64_t now) const { return now - lastPictureMs_ >= pictureIntervalMs_; }

void TerminalHost::Show(bool forcePicture) {
  if (!pc_) return;
  std::string out;
  out.swap(pendingOutput_);
  const bool graphics = pc_->graphics.IsOpen();
  if (graphics != showingGraphics_) {
    if (!graphics) out += graphics_.ClearSequence();
    showingGraphics_ = graphics;
    InvalidateScreen();
  }
  if (graphics) {
    AppendGraphics(out, forcePicture);
  } else {
    const std::int64_t now = NowMs();
    if (!forcePicture && now < nextTextFrameMs_) {
      textFrameHeld_ = true;  // NextWakeUp comes back for it
      if (!out.empty()) device_.Write(out);
      return;
    }
    textFrameHeld_ = false;
    const std::size_t before = out.size();
    DrawTextScreen(pc_->text, settings_.depth, BlinkPhaseVisible(now - startMs_), textGrid_);
    const TextPosition cursor = pc_->text.Cursor();
    TextPlacement placement = PlaceTextScreen(size_, cursor.row);
    const bool aid = settings_.readingAid && ReadingAidFits(size_);
    if (aid) placement.column = 0;  // the aid takes the columns on the right
    TermCell marker;
    marker.foreground = PcColour(15, settings_.depth);
    marker.background = PcColour(8, settings_.depth);
    marker.reverse = settings_.depth == ColourDepth::kNone;
    ComposeTextScreen(textGrid_, placement, size_, marker, grid_);
    if (aid) DrawReadingAid(pc_->text, placement, size_, grid_);
    writer_.Render(grid_, CursorCanBeSeen(pc_->text) ? PlaceCursor(cursor, placement) : std::nullopt, out);
    // A frame shown for a key read is the screen the user waits for, and
    // does not hold back the next.
    if (!forcePicture) {
      const std::int64_t took = static_cast<std::int64_t>(out.size() - before) * 1000 / kTextBytesPerSecond;
      nextTextFrameMs_ = now + std::min<std::int64_t>(took, kLongestTextHoldMs);
    }
  }
  if (!out.empty()) device_.Write(out);
}

void TerminalHost::AppendBlackCells(std::string& out) {
  // Cleared cells would show the terminal's own background, white on a
  // light terminal, around the picture.
  TermCell black;
  black.background = PcColour(0, settings_.depth);
  black.foreground = PcColour(15, settings_.depth);
  grid_.Resize(size_.columns, size_.rows);
  grid_.Fill(black);
  writer_.Render(grid_, std::nullopt, out);
}

void TerminalHost::AppendGraphics(std::string& out, bool force) {
  const std::uint64_t generation = pc_->graphics.Generation();
  if (pictureValid_ && generation == shownGeneration_) return;
  const std::int64_t now = NowMs();
  if (pictureValid_ && !force && !PictureDue(now)) return;  // later: NextWakeUp knows
  if (settings_.graphics == GraphicsMode::kSymbols || graphics_.SixelShrunk(size_)) {
    graphics_.DrawSymbols(pc_->graphics.Pixels(), pc_->graphics.Texts(), size_, grid_);
    writer_.Render(grid_, std::nullopt, out);
  } else {
    if (!pictureValid_) AppendBlackCells(out);
    // A drawing that left the picture as it was (a caption written again)
    // sends nothing.
    graphics_.AppendPicture(pc_->graphics.Pixels(), size_, pictureValid_, out);
    // Sent here rather than with the frame, to time it: a picture that takes
    // long to go out means a slow connection, and the next one waits longer.
    device_.Write(out);
    out.clear();
    const std::int64_t took = NowMs() - now;
    pictureIntervalMs_ = std::max<std::int64_t>(kPresentIntervalMs, 3 * took);
  }
  shownGeneration_ = generation;
  pictureValid_ = true;
  lastPictureMs_ = NowMs();
}

}  // namespace quadrix

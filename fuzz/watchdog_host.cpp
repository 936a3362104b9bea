// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz/watchdog_host.h"

#include <cstdio>
#include <cstdlib>

namespace quadrix::fuzz {
namespace {

// Watches a headless run from one key read to the next and aborts it when it breaks a budget or an
// invariant. Each override counts or checks its event and then passes it on to HeadlessHost.
// BeforeKeyRead closes an interval: it checks the watched program's state first, then sets the
// interval's counters back to zero. Every failure goes through Fail, which prints the run's
// position and, if a program is watched, its text screen.
constexpr std::size_t kLongestLine = 126;
constexpr std::string_view kMenuPrompt = "Bitte die gewünschte Nummer eingeben ---->";

// The text console behind an open graphics screen may still show the menu
// (the animation topic draws over it), so only the text mode counts.
bool AtMenuPrompt(const Program& program) {
  // Columns and rows count from 1. The prompt fills 42 columns, so a cursor waiting right behind
  // it stands in column 43; a digit already typed there would move it on and the test would fail.
  const TextConsole& text = program.pc.text;
  return !program.pc.graphics.IsOpen() && text.Cursor() == TextPosition{43, 16} &&
         text.RowText(16).starts_with(kMenuPrompt);
}

}  // namespace

std::string CheckAtKeyRead(const Program& program) {
  const TextConsole& text = program.pc.text;
  const TextWindow& window = text.Window();
  // The window is checked before the cursor, because the cursor test takes these bounds as given.
  if (window.left < 1 || window.top < 1 || window.right > TextConsole::kColumns ||
      window.bottom > TextConsole::kRows || window.left > window.right || window.top > window.bottom) {
    return "text window outside the screen";
  }
  const TextPosition cursor = text.Cursor();
  if (cursor.column < window.left || cursor.column > window.right || cursor.row < window.top ||
      cursor.row > window.bottom) {
    return "text cursor outside the window";
  }
  if (program.previousLine.size() > kLongestLine) return "line editor kept more than 126 characters";
  // The checks below hold only at the main menu; inside a topic a formula or a smaller window is
  // normal.
  if (!AtMenuPrompt(program)) return "";
  if (!(window == TextWindow{})) return "text window not the whole screen at the menu";
  const PlotState& plot = program.plot;
  if (plot.formula) return "formula not cleared at the menu";
  if (plot.curveKind != 0) return "curveKind not reset at the menu";
  if (plot.showBounds != 0) return "showBounds not reset at the menu";
  return "";
}

void WatchdogHost::Fail(const std::string& what) const {
  std::fprintf(stderr, "\n== quadrix fuzz: %s (after %d keys read, %d presents, %d host calls, %lld virtual ms)\n",
               what.c_str(), keysRead_, presents_, hostCalls_, static_cast<long long>(virtualMs_));
  // Without a call to Watch there is no screen to print, only the counts above.
  if (program_ != nullptr) {
    for (int row = 1; row <= TextConsole::kRows; ++row) {
      std::fprintf(stderr, "%2d|%s|\n", row, program_->pc.text.RowText(row).c_str());
    }
  }
  std::abort();
}

void WatchdogHost::BeforeKeyRead() {
  if (program_ != nullptr) {
    // Must come before the reset below, so that a report still shows the counts of the interval
    // that led here.
    const std::string broken = CheckAtKeyRead(*program_);
    if (!broken.empty()) Fail(broken);
  }
  presents_ = 0;
  hostCalls_ = 0;
  virtualMs_ = 0;
  HeadlessHost::BeforeKeyRead();
}

void WatchdogHost::KeyRead(std::uint8_t code) {
  ++keysRead_;
  HeadlessHost::KeyRead(code);
}

void WatchdogHost::PollKeys(KeyQueue& queue) {
  CountHostCall();
  HeadlessHost::PollKeys(queue);
}

void WatchdogHost::Delay(int milliseconds) {
  CountHostCall();
  // A zero or negative delay leaves the clock alone, so it can't win back budget; it still counts
  // as a host call.
  if (milliseconds > 0) virtualMs_ += milliseconds;
  if (virtualMs_ > budget_.virtualMsBetweenKeys) Fail("virtual time between two key reads beyond the budget");
  HeadlessHost::Delay(milliseconds);
}

void WatchdogHost::Tone(int hertz) {
  CountHostCall();
  HeadlessHost::Tone(hertz);
}

void WatchdogHost::Silence() {
  CountHostCall();
  HeadlessHost::Silence();
}

void WatchdogHost::OnScreenEvent(ScreenEvent event) {
  // Every topic opens the graphics screen and closes it again before it
  // opens it anew or returns.
  if (event == ScreenEvent::kGraphicsOpened && graphicsOpen_) Fail("graphics screen opened twice");
  if (event == ScreenEvent::kGraphicsOpened) graphicsOpen_ = true;
  if (event == ScreenEvent::kGraphicsClosed) graphicsOpen_ = false;
  HeadlessHost::OnScreenEvent(event);
}

void WatchdogHost::Present() {
  ++presents_;
  // Taken before the budget test and kept across key reads, unlike presents_.
  if (presents_ > mostPresents_) mostPresents_ = presents_;
  if (presents_ > budget_.presentsBetweenKeys) Fail("computing between two key reads beyond the budget");
  HeadlessHost::Present();
}

void WatchdogHost::CountHostCall() {
  // Counts first, then compares: with the default budget call 100,000 passes and call 100,001
  // fails.
  if (++hostCalls_ > budget_.hostCallsBetweenKeys) Fail("host calls between two key reads beyond the budget");
}

}  // namespace quadrix::fuzz

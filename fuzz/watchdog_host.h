// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The headless host with a compute budget: between two key reads the
// program may present the screen, wait and sound the speaker only so often.
// A run that goes on computing without asking for a key beyond what the
// heaviest legitimate work needs (a plot at precision "9": 2.6 million
// points, one Present every 4096 of them) is a hang, and so is one whose
// virtual clock runs far beyond the longest pause on any screen. Both are
// counted, not timed, so a report reproduces exactly.
//
// At every key read the host also checks the program's invariants (see
// CheckAtKeyRead). A broken budget or invariant is reported on stderr and
// ends the process with abort(), which the fuzzer records as a crash.

#include <cstdint>
#include <string>

#include "frontends/headless/headless_host.h"
#include "program/program.h"

namespace quadrix::fuzz {

struct ComputeBudget {
  // A precision-"9" plot presents about 635 times.
  int presentsBetweenKeys = 1000;
  // The start-up screens take under 4 s of virtual time before the first
  // key read; no screen waits longer.
  std::int64_t virtualMsBetweenKeys = 120'000;
  // Delays, tones, silences and key-pending tests together.
  int hostCallsBetweenKeys = 100'000;
};

class WatchdogHost : public HeadlessHost {
 public:
  explicit WatchdogHost(KeyCodes keys, ComputeBudget budget = {})
      : HeadlessHost(std::move(keys)), budget_(budget) {}

  // The program whose state the key-read checks look at (may stay unset).
  void Watch(const Program& program) { program_ = &program; }

  void BeforeKeyRead() override;
  void KeyRead(std::uint8_t code) override;
  void PollKeys(KeyQueue& queue) override;
  void Delay(int milliseconds) override;
  void Tone(int hertz) override;
  void Silence() override;
  void Present() override;
  void OnScreenEvent(ScreenEvent event) override;
  bool GraphicsOpen() const { return graphicsOpen_; }

  int KeysRead() const { return keysRead_; }
  int MostPresentsBetweenKeys() const { return mostPresents_; }

  // Reports a broken invariant with the run's position and aborts.
  [[noreturn]] void Fail(const std::string& what) const;

 private:
  void CountHostCall();

  ComputeBudget budget_;
  const Program* program_ = nullptr;
  int keysRead_ = 0;
  int presents_ = 0;
  int mostPresents_ = 0;
  int hostCalls_ = 0;
  bool graphicsOpen_ = false;
  std::int64_t virtualMs_ = 0;
};

// The invariants that hold whenever the program waits for a key: the text
// cursor lies inside the window and the window inside the screen, the line
// editor's previous entry holds at most 126 characters; and at the
// main menu's prompt the window is the whole screen and the plotter's selectors and flags (formula, curveKind,
// showBounds) are cleared. Returns what is wrong, or an empty string.
std::string CheckAtKeyRead(const Program& program);

}  // namespace quadrix::fuzz

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A Host for unit tests of the emulated PC: it has no keys (a key wait ends
// the run with RunStopped), takes no time and records the screen events.

#include <vector>

#include "platform/host.h"

namespace quadrix::testing {

class FakeHost : public Host {
 public:
  void WaitForKey(KeyQueue&) override { throw RunStopped{}; }
  void PollKeys(KeyQueue&) override {}
  void Delay(int) override {}
  void Tone(int) override {}
  void Silence() override {}
  void OnScreenEvent(ScreenEvent event) override { screenEvents.push_back(event); }

  std::vector<ScreenEvent> screenEvents;
};

}  // namespace quadrix::testing

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The PC speaker and the millisecond clock, both handed to the host.

#include "platform/host.h"

namespace quadrix {

class Speaker {
 public:
  explicit Speaker(Host& host) : host_(host) {}
  void Tone(int hertz) { host_.Tone(hertz); }
  void Silence() { host_.Silence(); }

 private:
  Host& host_;
};

class Clock {
 public:
  explicit Clock(Host& host) : host_(host) {}
  void Delay(int milliseconds) { host_.Delay(milliseconds); }

 private:
  Host& host_;
};

}  // namespace quadrix

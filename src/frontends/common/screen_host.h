// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the window's, the terminal's and the page's hosts share: the PC whose
// screens they show, and the keys that arrive while the program computes or
// waits out a delay, pushed straight into the PC keyboard's queue for its
// next key read.

#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/pc.h"

namespace quadrix {

class ScreenHost : public Host {
 public:
  // The Pc attaches itself when it is built.
  void Attach(Pc& pc) override { pc_ = &pc; }
  const Pc& pc() const { return *pc_; }

 protected:
  // A key for the program's next read, after those already waiting.
  void KeepKey(const PcKey& key) { pc_->keyboard.Queue().Push(key); }

  Pc* pc_ = nullptr;  // set by the Pc's constructor, before the program runs
};

}  // namespace quadrix

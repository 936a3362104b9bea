#pragma once
// What the window's and the terminal's hosts share: the PC whose screens they
// show, and the keys that arrive while the program computes or waits out a
// delay, kept for its next key read.

#include <deque>

#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/pc.h"

namespace quadrix {

class ScreenHost : public Host {
 public:
  // The PC whose screens are shown; set before the program runs (ProgramRun
  // does it).
  void Attach(const Pc& pc) { pc_ = &pc; }
  const Pc& pc() const { return *pc_; }

 protected:
  void KeepKey(const PcKey& key) { typedAhead_.push_back(key); }
  bool KeysTypedAhead() const { return !typedAhead_.empty(); }
  // Gives the program every kept key, in the order typed.
  void HandOverKeys(KeyQueue& queue) {
    for (const PcKey& key : typedAhead_) queue.Push(key);
    typedAhead_.clear();
  }

  const Pc* pc_ = nullptr;  // null until attached

 private:
  std::deque<PcKey> typedAhead_;
};

}  // namespace quadrix

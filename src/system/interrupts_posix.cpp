// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/interrupts.h"

#include <signal.h>

#include <atomic>
#include <cstddef>
#include <iterator>

namespace quadrix {
namespace {

constexpr int kInterrupts[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};
constexpr std::size_t kInterruptCount = std::size(kInterrupts);

std::atomic<InterruptCleanup> cleanupNow{nullptr};

extern "C" void CleanUpAndEnd(int signal) {
  if (const InterruptCleanup cleanup = cleanupNow.load()) cleanup();
  // The disposition is back to the default (SA_RESETHAND) and the signal is
  // not blocked (SA_NODEFER): raising it again ends the process with it.
  raise(signal);
}

sigset_t HandledSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : kInterrupts) sigaddset(&set, signal);
  return set;
}

}  // namespace

struct InterruptScope::Saved {
  struct sigaction previous[kInterruptCount];
  InterruptCleanup previousCleanup = nullptr;
};

InterruptScope::InterruptScope(InterruptCleanup cleanup) : saved_(std::make_unique<Saved>()) {
  saved_->previousCleanup = cleanupNow.exchange(cleanup);
  for (std::size_t i = 0; i < kInterruptCount; ++i) {
    sigaction(kInterrupts[i], nullptr, &saved_->previous[i]);
    if ((saved_->previous[i].sa_flags & SA_SIGINFO) == 0 && saved_->previous[i].sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = CleanUpAndEnd;
    // The other signals wait while one is handled, so that the cleanup runs
    // once; this one is let through again by its raise at the end.
    action.sa_mask = HandledSignals();
    sigdelset(&action.sa_mask, kInterrupts[i]);
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigaction(kInterrupts[i], &action, nullptr);
  }
}

InterruptScope::~InterruptScope() {
  for (std::size_t i = 0; i < kInterruptCount; ++i) sigaction(kInterrupts[i], &saved_->previous[i], nullptr);
  cleanupNow.store(saved_->previousCleanup);
}

struct InterruptsHeldBack::Saved {
  sigset_t previous;
};

InterruptsHeldBack::InterruptsHeldBack() : saved_(std::make_unique<Saved>()) {
  const sigset_t set = HandledSignals();
  sigprocmask(SIG_BLOCK, &set, &saved_->previous);
}

InterruptsHeldBack::~InterruptsHeldBack() { sigprocmask(SIG_SETMASK, &saved_->previous, nullptr); }

bool InterruptsHeldBack::InterruptWaiting() const {
  sigset_t waiting;
  sigemptyset(&waiting);
  if (sigpending(&waiting) != 0) return false;
  for (int signal : kInterrupts) {
    if (sigismember(&waiting, signal) == 1) return true;
  }
  return false;
}

void CloseOnInterrupt(void*) {}

void KeepOnInterrupt(void*) {}

}  // namespace quadrix

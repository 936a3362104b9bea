// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Interrupts that end the program: on POSIX the signals SIGINT, SIGTERM,
// SIGHUP, SIGQUIT and SIGPIPE; on Windows Ctrl+C, Ctrl+Break, closing the
// console, logging off and shutting down (SetConsoleCtrlHandler). While an
// InterruptScope lives, an interrupt first calls its clean-up and then ends
// the process as it would have ended without one.
//
// On POSIX the clean-up runs in the signal handler: it may call only
// async-signal-safe functions. On Windows it runs on a thread of its own
// while the program goes on; it waits for any InterruptsHeldBack to end,
// runs, and ends the process with the code Ctrl+C gives (STATUS_CONTROL_C_EXIT),
// without the C library's exit handlers.

#include <memory>

namespace quadrix {

using InterruptCleanup = void (*)();

class InterruptScope {
 public:
  // An interrupt the caller ignores stays ignored (nohup, a SIGPIPE ignored
  // so that writes report EPIPE, a Windows process started with Ctrl+C off).
  explicit InterruptScope(InterruptCleanup cleanup);
  ~InterruptScope();
  InterruptScope(const InterruptScope&) = delete;
  InterruptScope& operator=(const InterruptScope&) = delete;

 private:
  struct Saved;
  std::unique_ptr<Saved> saved_;
};

// Holds interrupts back while it lives, for steps that must not be cut in
// half; one that arrives meanwhile is handled when it ends.
class InterruptsHeldBack {
 public:
  InterruptsHeldBack();
  ~InterruptsHeldBack();
  InterruptsHeldBack(const InterruptsHeldBack&) = delete;
  InterruptsHeldBack& operator=(const InterruptsHeldBack&) = delete;
  // An interrupt is waiting: the step should not begin.
  bool InterruptWaiting() const;

 private:
  struct Saved;
  std::unique_ptr<Saved> saved_;
};

// Windows removes a file that is still open only when its last handle
// closes, which for a process ended from its clean-up can come after its
// parent has seen it end. The handles of the files the clean-up removes are
// therefore closed first: each is named here while it is open, and taken
// off again before it is closed. Nothing to do on POSIX.
void CloseOnInterrupt(void* handle);
void KeepOnInterrupt(void* handle);

}  // namespace quadrix

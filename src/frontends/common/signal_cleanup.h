// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a run removes when a signal ends it (SIGINT, SIGTERM, SIGHUP, SIGQUIT,
// SIGPIPE): its temporary files and the numbered files of its hidden trace
// folder. The handler only unlinks and removes folders, with paths kept
// ready beforehand, and then lets the signal end the process as it would
// have without a handler; so an interrupted run leaves the earlier outputs
// as they were and none of its own.
//
// Registered paths must stay valid (and unchanged) until they are removed
// from the registry again. The registry holds a few entries: a run has at
// most a handful of outputs.

#include <atomic>
#include <csignal>

namespace quadrix {

// While one lives, the signals above run the cleanup; the dispositions
// before it are put back when it ends.
class SignalCleanupScope {
 public:
  SignalCleanupScope();
  ~SignalCleanupScope();
  SignalCleanupScope(const SignalCleanupScope&) = delete;
  SignalCleanupScope& operator=(const SignalCleanupScope&) = delete;

 private:
  struct sigaction previous_[5];
};

// A file the handler unlinks. Returns its slot, or -1 when the registry is full.
int RegisterTemporaryFile(const char* path);
// A hidden trace folder: the handler unlinks its NNNNNN.json and NNNNNN.png
// up to the number *count, removes the folder, and then also `alsoRemove`
// (the trace directory itself when the run made it; may be null).
int RegisterTemporaryFolder(const char* path, const std::atomic<int>* count, const char* alsoRemove);
void Unregister(int slot);

// Holds the signals back while it lives, for steps that must not be cut in
// half (putting the outputs in place); a signal that arrives meanwhile is
// handled when it ends.
class SignalsHeldBack {
 public:
  SignalsHeldBack();
  ~SignalsHeldBack();
  SignalsHeldBack(const SignalsHeldBack&) = delete;
  SignalsHeldBack& operator=(const SignalsHeldBack&) = delete;
  // A signal is waiting: the step should not begin.
  bool SignalWaiting() const;

 private:
  sigset_t previous_;
};

}  // namespace quadrix

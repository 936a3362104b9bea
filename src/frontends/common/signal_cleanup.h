// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a run removes when a signal ends it (SIGINT, SIGTERM, SIGHUP, SIGQUIT,
// SIGPIPE): its temporary files and the numbered files of its hidden trace
// folder. The handler only unlinks and removes folders, through the
// descriptors of the folders they are in (opened beforehand, so that a name
// swapped meanwhile leads nowhere else) and names kept ready, and then lets
// the signal end the process as it would have without a handler; so an
// interrupted run leaves the earlier outputs as they were and none of its
// own.
//
// Registered names and descriptors must stay valid (and unchanged) until
// they are removed from the registry again. The registry holds a few
// entries: a run has at most a handful of outputs.

#include <atomic>
#include <csignal>
#include <cstddef>
#include <type_traits>

namespace quadrix {

// The signals the cleanup answers.
inline constexpr int kCleanupSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};
inline constexpr std::size_t kCleanupSignalCount = std::extent_v<decltype(kCleanupSignals)>;

// While one lives, the signals above run the cleanup; the dispositions
// before it are put back when it ends.
class SignalCleanupScope {
 public:
  SignalCleanupScope();
  ~SignalCleanupScope();
  SignalCleanupScope(const SignalCleanupScope&) = delete;
  SignalCleanupScope& operator=(const SignalCleanupScope&) = delete;

 private:
  struct sigaction previous_[kCleanupSignalCount];
};

// A name in a folder, for the handler.
struct FolderEntry {
  int folder = -1;             // the folder's descriptor
  const char* name = nullptr;  // null: none
};

// A file the handler unlinks. Returns its slot, or -1 when the registry is full.
int RegisterTemporaryFile(FolderEntry file);
// A hidden trace folder, open as `inside`: the handler unlinks its trace
// files up to the number *count, removes the folder, and then also
// `alsoRemove` (the trace directory itself when the run made it).
int RegisterTemporaryFolder(FolderEntry folder, int inside, const std::atomic<int>* count, FolderEntry alsoRemove);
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

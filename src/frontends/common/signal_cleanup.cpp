// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/common/signal_cleanup.h"

#include "frontends/common/trace_file_name.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstddef>
#include <iterator>

namespace quadrix {
namespace {

// One entry: a file (count null) or a trace folder. The main program writes
// the fields before it publishes `name`, and clears `name` first; the
// handler reads `name` first. Lock-free atomics are safe in a handler.
struct Entry {
  std::atomic<const char*> name{nullptr};
  std::atomic<int> folder{-1};
  std::atomic<int> inside{-1};
  std::atomic<const std::atomic<int>*> count{nullptr};
  std::atomic<const char*> alsoName{nullptr};
  std::atomic<int> alsoFolder{-1};
};

constexpr int kSlots = 16;
Entry entries[kSlots];

// Only calls that are async-signal-safe from here on: no allocation, no stdio.
void RemoveFolder(const Entry& entry, const char* name) {
  char file[kTraceNameRoom];
  const std::atomic<int>* count = entry.count.load();
  const int last = count ? count->load() : 0;
  const int inside = entry.inside.load();
  for (int number = 1; number <= last; ++number) {
    for (const char* extension : {kTraceJson, kTracePng}) {
      FormatTraceName(file, number, extension);
      unlinkat(inside, file, 0);
    }
  }
  unlinkat(entry.folder.load(), name, AT_REMOVEDIR);
  if (const char* also = entry.alsoName.load()) unlinkat(entry.alsoFolder.load(), also, AT_REMOVEDIR);
}

extern "C" void CleanUpAndEnd(int signal) {
  for (Entry& entry : entries) {
    const char* name = entry.name.load();
    if (!name) continue;
    if (entry.count.load()) RemoveFolder(entry, name);
    else unlinkat(entry.folder.load(), name, 0);
  }
  // The disposition is back to the default (SA_RESETHAND) and the signal is
  // not blocked (SA_NODEFER): raising it again ends the process with it.
  raise(signal);
}

int Register(FolderEntry place, int inside, const std::atomic<int>* count, FolderEntry also) {
  if (!place.name) return -1;
  for (int slot = 0; slot < kSlots; ++slot) {
    Entry& entry = entries[slot];
    if (entry.name.load()) continue;
    entry.folder.store(place.folder);
    entry.inside.store(inside);
    entry.count.store(count);
    entry.alsoFolder.store(also.folder);
    entry.alsoName.store(also.name);
    entry.name.store(place.name);
    return slot;
  }
  return -1;
}

sigset_t HandledSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : kCleanupSignals) sigaddset(&set, signal);
  return set;
}

}  // namespace

SignalCleanupScope::SignalCleanupScope() {
  for (std::size_t i = 0; i < std::size(kCleanupSignals); ++i) {
    sigaction(kCleanupSignals[i], nullptr, &previous_[i]);
    // A signal the caller ignores stays ignored (nohup, a SIGPIPE ignored
    // so that writes report EPIPE).
    if ((previous_[i].sa_flags & SA_SIGINFO) == 0 && previous_[i].sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = CleanUpAndEnd;
    // The other signals wait while one is handled, so that the cleanup runs
    // once; this one is let through again by its raise at the end.
    action.sa_mask = HandledSignals();
    sigdelset(&action.sa_mask, kCleanupSignals[i]);
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigaction(kCleanupSignals[i], &action, nullptr);
  }
}

SignalCleanupScope::~SignalCleanupScope() {
  for (std::size_t i = 0; i < std::size(kCleanupSignals); ++i) sigaction(kCleanupSignals[i], &previous_[i], nullptr);
}

int RegisterTemporaryFile(FolderEntry file) { return Register(file, -1, nullptr, {}); }

int RegisterTemporaryFolder(FolderEntry folder, int inside, const std::atomic<int>* count, FolderEntry alsoRemove) {
  return Register(folder, inside, count, alsoRemove);
}

void Unregister(int slot) {
  if (slot < 0 || slot >= kSlots) return;
  entries[slot].name.store(nullptr);
  entries[slot].count.store(nullptr);
  entries[slot].alsoName.store(nullptr);
}

SignalsHeldBack::SignalsHeldBack() {
  const sigset_t set = HandledSignals();
  sigprocmask(SIG_BLOCK, &set, &previous_);
}

SignalsHeldBack::~SignalsHeldBack() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }

bool SignalsHeldBack::SignalWaiting() const {
  sigset_t waiting;
  sigemptyset(&waiting);
  if (sigpending(&waiting) != 0) return false;
  for (int signal : kCleanupSignals) {
    if (sigismember(&waiting, signal) == 1) return true;
  }
  return false;
}

}  // namespace quadrix

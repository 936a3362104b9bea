// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/common/signal_cleanup.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <cstddef>
#include <iterator>

namespace quadrix {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};

// One entry: a file (count null) or a trace folder. The main program writes
// the fields before it publishes `path`, and clears `path` first; the
// handler reads `path` first. Lock-free atomics are safe in a handler.
struct Entry {
  std::atomic<const char*> path{nullptr};
  std::atomic<const std::atomic<int>*> count{nullptr};
  std::atomic<const char*> alsoRemove{nullptr};
};

constexpr int kSlots = 16;
Entry entries[kSlots];

// Only calls that are async-signal-safe from here on: no allocation, no stdio.
std::size_t CopyText(char* out, std::size_t at, std::size_t room, const char* text) {
  while (*text && at + 1 < room) out[at++] = *text++;
  out[at] = '\0';
  return at;
}

// folder + "/" + number (at least six digits) + extension.
void NumberedName(char* out, std::size_t room, const char* folder, int number, const char* extension) {
  std::size_t at = CopyText(out, 0, room, folder);
  at = CopyText(out, at, room, "/");
  char digits[16];
  int length = 0;
  for (unsigned value = static_cast<unsigned>(number); value > 0 || length < 6; value /= 10) {
    digits[length++] = static_cast<char>('0' + value % 10);
  }
  while (length > 0 && at + 1 < room) out[at++] = digits[--length];
  out[at] = '\0';
  CopyText(out, at, room, extension);
}

void RemoveFolder(const Entry& entry, const char* folder) {
  static char name[PATH_MAX + 32];
  const std::atomic<int>* count = entry.count.load();
  const int last = count ? count->load() : 0;
  for (int number = 1; number <= last; ++number) {
    NumberedName(name, sizeof name, folder, number, ".json");
    unlink(name);
    NumberedName(name, sizeof name, folder, number, ".png");
    unlink(name);
  }
  rmdir(folder);
  if (const char* also = entry.alsoRemove.load()) rmdir(also);
}

extern "C" void CleanUpAndEnd(int signal) {
  for (Entry& entry : entries) {
    const char* path = entry.path.load();
    if (!path) continue;
    if (entry.count.load()) RemoveFolder(entry, path);
    else unlink(path);
  }
  // The disposition is back to the default (SA_RESETHAND) and the signal is
  // not blocked (SA_NODEFER): raising it again ends the process with it.
  raise(signal);
}

int Register(const char* path, const std::atomic<int>* count, const char* alsoRemove) {
  for (int slot = 0; slot < kSlots; ++slot) {
    if (entries[slot].path.load()) continue;
    entries[slot].count.store(count);
    entries[slot].alsoRemove.store(alsoRemove);
    entries[slot].path.store(path);
    return slot;
  }
  return -1;
}

sigset_t HandledSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : kSignals) sigaddset(&set, signal);
  return set;
}

}  // namespace

SignalCleanupScope::SignalCleanupScope() {
  for (std::size_t i = 0; i < std::size(kSignals); ++i) {
    sigaction(kSignals[i], nullptr, &previous_[i]);
    // A signal the caller ignores stays ignored (nohup, a SIGPIPE ignored
    // so that writes report EPIPE).
    if ((previous_[i].sa_flags & SA_SIGINFO) == 0 && previous_[i].sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = CleanUpAndEnd;
    // The other signals wait while one is handled, so that the cleanup runs
    // once; this one is let through again by its raise at the end.
    action.sa_mask = HandledSignals();
    sigdelset(&action.sa_mask, kSignals[i]);
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigaction(kSignals[i], &action, nullptr);
  }
}

SignalCleanupScope::~SignalCleanupScope() {
  for (std::size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &previous_[i], nullptr);
}

int RegisterTemporaryFile(const char* path) { return Register(path, nullptr, nullptr); }

int RegisterTemporaryFolder(const char* path, const std::atomic<int>* count, const char* alsoRemove) {
  return Register(path, count, alsoRemove);
}

void Unregister(int slot) {
  if (slot < 0 || slot >= kSlots) return;
  entries[slot].path.store(nullptr);
  entries[slot].count.store(nullptr);
  entries[slot].alsoRemove.store(nullptr);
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
  for (int signal : kSignals) {
    if (sigismember(&waiting, signal) == 1) return true;
  }
  return false;
}

}  // namespace quadrix

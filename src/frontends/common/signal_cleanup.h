// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a run removes when an interrupt ends it (system/interrupts.h: the
// signals on POSIX, Ctrl+C and closing the console on Windows): its
// temporary files and the numbered files of its hidden trace folder. The
// clean-up only removes files and folders, through the folders they are in
// (opened beforehand, so that a name swapped meanwhile leads nowhere else)
// and names kept ready, and then the interrupt ends the process as it would
// have without it; so an interrupted run leaves the earlier outputs as they
// were and none of its own.
//
// Registered names and folders must stay valid (and unchanged) until they
// are removed from the registry again. The registry holds a few entries: a
// run has at most a handful of outputs.

#include <atomic>

#include "system/interrupts.h"
#include "system/open_folder.h"

namespace quadrix {

// While one lives, the interrupts run the cleanup; the handling before it
// is put back when it ends.
class SignalCleanupScope {
 public:
  SignalCleanupScope();

 private:
  InterruptScope scope_;
};

// A name in a folder, for the clean-up.
struct FolderEntry {
  OpenFolder* folder = nullptr;
  const char* name = nullptr;  // null: none
};

// A file the clean-up removes. Returns its slot, or -1 when the registry is full.
int RegisterTemporaryFile(FolderEntry file);
// A hidden trace folder `folder`, open as `inside`: the clean-up removes its
// trace files up to the number *count, closes it and removes it, and then
// also `alsoRemove` (the trace directory itself when the run made it; the
// folder holding the hidden one is closed first).
int RegisterTemporaryFolder(FolderEntry folder, OpenFolder* inside, const std::atomic<int>* count,
                            FolderEntry alsoRemove);
void Unregister(int slot);

// Holds the interrupts back while it lives, for steps that must not be cut
// in half (putting the outputs in place, making and registering a
// temporary); one that arrives meanwhile is handled when it ends.
class SignalsHeldBack {
 public:
  // An interrupt is waiting: the step should not begin.
  bool SignalWaiting() const { return held_.InterruptWaiting(); }

 private:
  InterruptsHeldBack held_;
};

}  // namespace quadrix

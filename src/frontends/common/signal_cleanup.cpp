// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/common/signal_cleanup.h"

#include "frontends/common/trace_file_name.h"

namespace quadrix {
namespace {

// One entry: a file (count null) or a trace folder. The main program writes
// the fields before it publishes `name`, and clears `name` first; the
// handler reads `name` first. Lock-free atomics are safe in a handler.
struct Entry {
  std::atomic<const char*> name{nullptr};
  std::atomic<OpenFolder*> folder{nullptr};
  std::atomic<OpenFolder*> inside{nullptr};
  std::atomic<const std::atomic<int>*> count{nullptr};
  std::atomic<const char*> alsoName{nullptr};
  std::atomic<OpenFolder*> alsoFolder{nullptr};
};

constexpr int kSlots = 16;
Entry entries[kSlots];

// Only calls that are async-signal-safe from here on: no allocation, no stdio.
void RemoveFolder(const Entry& entry, const char* name) {
  char file[kTraceNameRoom];
  const std::atomic<int>* count = entry.count.load();
  const int last = count ? count->load() : 0;
  OpenFolder* inside = entry.inside.load();
  OpenFolder* folder = entry.folder.load();
  for (int number = 1; number <= last; ++number) {
    for (const char* extension : {kTraceJson, kTracePng}) {
      FormatTraceName(file, number, extension);
      inside->RemoveFile(file);
    }
  }
  inside->Close();
  folder->RemoveFolder(name);
  if (const char* also = entry.alsoName.load()) {
    folder->Close();
    entry.alsoFolder.load()->RemoveFolder(also);
  }
}

void CleanUp() {
  for (Entry& entry : entries) {
    const char* name = entry.name.load();
    if (!name) continue;
    if (entry.count.load()) RemoveFolder(entry, name);
    else entry.folder.load()->RemoveFile(name);
  }
}

int Register(FolderEntry place, OpenFolder* inside, const std::atomic<int>* count, FolderEntry also) {
  if (!place.name || !place.folder) return -1;
  for (int slot = 0; slot < kSlots; ++slot) {
    Entry& entry = entries[slot];
    if (entry.name.load()) continue;
    entry.folder.store(place.folder);
    entry.inside.store(inside);
    entry.count.store(count);
    entry.alsoFolder.store(also.folder);
    entry.alsoName.store(also.folder ? also.name : nullptr);
    entry.name.store(place.name);
    return slot;
  }
  return -1;
}

}  // namespace

SignalCleanupScope::SignalCleanupScope() : scope_(CleanUp) {}

int RegisterTemporaryFile(FolderEntry file) { return Register(file, nullptr, nullptr, {}); }

int RegisterTemporaryFolder(FolderEntry folder, OpenFolder* inside, const std::atomic<int>* count,
                            FolderEntry alsoRemove) {
  return Register(folder, inside, count, alsoRemove);
}

void Unregister(int slot) {
  if (slot < 0 || slot >= kSlots) return;
  entries[slot].name.store(nullptr);
  entries[slot].count.store(nullptr);
  entries[slot].alsoName.store(nullptr);
}

}  // namespace quadrix

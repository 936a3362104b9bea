// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/common/own_temporaries.h"

#include "frontends/common/trace_file_name.h"

#include <random>

#include "system/claimed_entry.h"
#include "system/processes.h"

namespace quadrix {
namespace {

constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kRandomLength = 6;
// Room for the prefix's dots and words, a process id and the random part.
constexpr std::size_t kLongestNamePart = 200;

bool IsLetterOrDigit(char c) { return kLetters.find(c) != std::string_view::npos; }

// The process id in a temporary's name, or -1 when the name has not the form.
long OwnerOf(std::string_view entry, std::string_view prefix) {
  if (entry.size() <= prefix.size() || entry.substr(0, prefix.size()) != prefix) return -1;
  std::string_view rest = entry.substr(prefix.size());
  const std::size_t dash = rest.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash > 10) return -1;
  long pid = 0;
  for (char c : rest.substr(0, dash)) {
    if (c < '0' || c > '9') return -1;
    pid = pid * 10 + (c - '0');
  }
  const std::string_view random = rest.substr(dash + 1);
  if (random.size() != kRandomLength) return -1;
  for (char c : random) {
    if (!IsLetterOrDigit(c)) return -1;
  }
  return pid > 0 ? pid : -1;
}

// An entry of `folder` that a killed run of this user left behind: of the
// right kind, this user's, its process gone, and its lock free. It is
// returned claimed, still locked, so that nothing takes it meanwhile.
ClaimedEntry ClaimLeftBehind(const OpenFolder& folder, const char* entry, std::string_view prefix, EntryKind kind) {
  const long pid = OwnerOf(entry, prefix);
  // Named after this process: this run's own (locked), or where numbers
  // are soon given again a killed run's, which its free lock shows.
  const bool mine = pid == CurrentProcessId();
  const bool gone = mine ? kProcessNumbersSoonReused : ProcessGone(pid);
  if (pid < 0 || !gone) return ClaimedEntry::Claim(folder, "", EntryKind::kMissing);
  return ClaimedEntry::Claim(folder, entry, kind);
}

}  // namespace

std::string OutputTemporaryPrefix(std::string_view name) {
  return "." + std::string(name.substr(0, kLongestNamePart)) + ".quadrix-";
}

std::string RandomTemporaryName(std::string_view prefix) {
  static std::minstd_rand generator(std::random_device{}());
  std::string name = std::string(prefix) + std::to_string(CurrentProcessId()) + "-";
  for (std::size_t i = 0; i < kRandomLength; ++i) name += kLetters[generator() % kLetters.size()];
  return name;
}

bool IsTemporaryName(std::string_view entry, std::string_view prefix) { return OwnerOf(entry, prefix) > 0; }

long TemporaryOwner(std::string_view entry, std::string_view prefix) { return OwnerOf(entry, prefix); }

void RemoveLeftFiles(const OpenFolder& folder, std::string_view prefix) {
  folder.List([&](const char* entry) {
    ClaimedEntry left = ClaimLeftBehind(folder, entry, prefix, EntryKind::kFile);
    left.Remove();
  });
}

void RemoveLeftTraceFolders(const OpenFolder& folder) {
  folder.List([&](const char* entry) {
    ClaimedEntry left = ClaimLeftBehind(folder, entry, kTraceTemporaryPrefix, EntryKind::kFolder);
    if (!left.IsClaimed()) return;
    left.Folder().List([&](const char* file) {
      if (IsTraceFileName(file)) left.Folder().RemoveFile(file);
    });
    left.Remove();  // keeps it when anything else is in it
  });
}

}  // namespace quadrix

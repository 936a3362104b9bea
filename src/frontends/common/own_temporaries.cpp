// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/common/own_temporaries.h"

#include "frontends/common/trace_file_name.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>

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

bool ProcessGone(long pid) { return kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

// An entry of `folder` that a killed run of this user left behind: of the
// right type, this user's, its process gone, and its lock free. The open
// descriptor is returned, still locked, so that nothing takes it meanwhile.
int OpenLeftBehind(int folder, const char* entry, std::string_view prefix, bool directory) {
  const long pid = OwnerOf(entry, prefix);
  if (pid < 0 || pid == getpid() || !ProcessGone(pid)) return -1;
  const int descriptor =
      openat(folder, entry, O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | (directory ? O_DIRECTORY : 0));
  if (descriptor < 0) return -1;
  struct stat status {};
  const bool right = fstat(descriptor, &status) == 0 && status.st_uid == geteuid() &&
                     (directory ? S_ISDIR(status.st_mode) : S_ISREG(status.st_mode));
  if (!right || flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    close(descriptor);
    return -1;
  }
  return descriptor;
}

// Lists the folder through a descriptor of its own, so that the caller's
// stays open.
template <typename EachEntry>
void ForEachEntry(int folder, EachEntry each) {
  // Opened anew: a copy of the descriptor would share its place in the listing.
  const int copy = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (copy < 0) return;
  DIR* listing = fdopendir(copy);
  if (!listing) {
    close(copy);
    return;
  }
  while (const dirent* entry = readdir(listing)) each(entry->d_name);
  closedir(listing);
}

}  // namespace

std::string OutputTemporaryPrefix(std::string_view name) {
  return "." + std::string(name.substr(0, kLongestNamePart)) + ".quadrix-";
}

std::string TemporaryTemplate(std::string_view prefix) {
  return std::string(prefix) + std::to_string(getpid()) + "-XXXXXX";
}

std::string RandomTemporaryName(std::string_view prefix) {
  static std::minstd_rand generator(std::random_device{}());
  std::string name = std::string(prefix) + std::to_string(getpid()) + "-";
  for (std::size_t i = 0; i < kRandomLength; ++i) name += kLetters[generator() % kLetters.size()];
  return name;
}

bool IsTemporaryName(std::string_view entry, std::string_view prefix) { return OwnerOf(entry, prefix) > 0; }

long TemporaryOwner(std::string_view entry, std::string_view prefix) { return OwnerOf(entry, prefix); }

bool MarkInUse(int descriptor) { return flock(descriptor, LOCK_EX | LOCK_NB) == 0; }

void RemoveLeftFiles(int folder, std::string_view prefix) {
  ForEachEntry(folder, [&](const char* entry) {
    const int descriptor = OpenLeftBehind(folder, entry, prefix, false);
    if (descriptor < 0) return;
    unlinkat(folder, entry, 0);
    close(descriptor);
  });
}

void RemoveLeftTraceFolders(int folder) {
  ForEachEntry(folder, [&](const char* entry) {
    const int left = OpenLeftBehind(folder, entry, kTraceTemporaryPrefix, true);
    if (left < 0) return;
    ForEachEntry(left, [&](const char* file) {
      if (IsTraceFileName(file)) unlinkat(left, file, 0);
    });
    unlinkat(folder, entry, AT_REMOVEDIR);  // fails, and so keeps it, when anything else is in it
    close(left);
  });
}

}  // namespace quadrix

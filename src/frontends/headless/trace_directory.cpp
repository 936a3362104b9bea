// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/headless/trace_directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "frontends/common/message_text.h"
#include "frontends/common/own_temporaries.h"
#include "frontends/common/signal_cleanup.h"

namespace quadrix {
namespace {

std::string CannotMake(const std::string& path, int errorNumber) {
  return "das Verzeichnis " + Shown(path) + " kann nicht angelegt werden: " + ReasonText(errorNumber);
}

std::string CannotWrite(const std::string& path, int errorNumber) {
  return "das Verzeichnis " + Shown(path) + " kann nicht beschrieben werden: " + ReasonText(errorNumber);
}

// Returns 0 or an errno value. The "x" in the mode makes fopen() fail when the name exists, so
// nothing is overwritten.
int WriteWholeFile(const std::string& path, std::string_view bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wbx");
  if (!file) return errno;
  int error = 0;
  // EIO stands in when errno is 0, as a short write would otherwise be returned as success.
  if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) error = errno ? errno : EIO;
  // The file is closed even after a failed write, whose error is kept. Buffered bytes may reach
  // the disk only here, so a full disk can show up this late.
  if (std::fclose(file) != 0 && error == 0) error = errno;
  return error;
}

// Pads to six digits, so that names sort in step order: 7 and ".png" give "000007.png".
std::string NumberedName(int number, const char* extension) {
  char name[32];
  std::snprintf(name, sizeof name, "%06d%s", number, extension);
  return name;
}

// What DIR holds: its trace files (regular files with trace names), and the
// first other entry (our own hidden folders aside), or "" when there is none.
struct Holdings {
  std::vector<std::string> traceFiles;
  std::string other;
  int errorNumber = 0;
};

Holdings ListHoldings(const std::string& path) {
  Holdings holdings;
  DIR* listing = opendir(path.c_str());
  if (!listing) {
    holdings.errorNumber = errno;
    return holdings;
  }
  while (const dirent* entry = readdir(listing)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat status {};
    // A link is judged as itself and not by its target, so one with a trace name counts as a
    // foreign entry. So does an entry whose status cannot be read.
    const bool known = fstatat(dirfd(listing), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0;
    if (known && S_ISREG(status.st_mode) && IsTraceFileName(name)) {
      holdings.traceFiles.emplace_back(name);
    } else if (known && S_ISDIR(status.st_mode) && IsTemporaryName(name, kTraceTemporaryPrefix)) {
      continue;  // a run still going, or one whose leftovers are not ours to remove
    } else if (holdings.other.empty()) {
      holdings.other = name;
    }
  }
  closedir(listing);
  return holdings;
}

}  // namespace

TraceDirectory::TraceDirectory(std::string path, bool made) : path_(std::move(path)), made_(made) {}

// Accepts a new folder, an empty one or one with an earlier trace, and leaves that trace
// untouched. New files collect in a staging folder until Commit() moves them into place.
std::variant<std::unique_ptr<TraceDirectory>, std::string> TraceDirectory::Create(const std::string& path) {
  // Only the last folder is made: a mistyped parent is reported, not built.
  const bool made = mkdir(path.c_str(), 0777) == 0;
  if (!made && errno != EEXIST) return CannotMake(path, errno);
  std::unique_ptr<TraceDirectory> trace(new TraceDirectory(path, made));
  if (!made) {
    struct stat status {};
    if (stat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode)) return CannotWrite(path, ENOTDIR);
    RemoveLeftTraceFolders(path);
    const Holdings holdings = ListHoldings(path);
    if (holdings.errorNumber != 0) return CannotWrite(path, holdings.errorNumber);
    if (!holdings.other.empty()) {
      return "das Verzeichnis " + Shown(path) + " enthält anderes als Trace-Dateien (" + Shown(holdings.other) +
             "); --trace-dir braucht ein leeres Verzeichnis oder eines mit einem früheren Trace";
    }
  }
  // The staging folder lies inside the trace directory and thus on the same file system, so
  // Commit() can move files with rename() and need not copy them.
  trace->staging_ = path + "/" + TemporaryTemplate(kTraceTemporaryPrefix);
  bool staged = false;
  {
    // Made and registered at once: a signal in between would leave it behind.
    const SignalsHeldBack held;
    staged = mkdtemp(trace->staging_.data()) != nullptr;
    if (staged) {
      // The count is passed by address because it grows with every Write(). The object lives on
      // the heap, so that address stays valid when the returned pointer is moved.
      trace->signalSlot_ =
          RegisterTemporaryFolder(trace->staging_.c_str(), &trace->count_, made ? trace->path_.c_str() : nullptr);
    }
  }
  if (!staged) {
    const int error = errno;
    trace->staging_.clear();
    return CannotWrite(path, error);
  }
  // A failed open is not an error: the trace goes on without the mark, and the destructor skips
  // the close.
  trace->lock_ = open(trace->staging_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (trace->lock_ >= 0) MarkInUse(trace->lock_);
  return trace;
}

// Without a commit the staged files go. They are removed before the folder is unregistered, so a
// signal in between still finds it registered, and the descriptor is closed last.
TraceDirectory::~TraceDirectory() {
  if (!committed_) RemoveStaging();
  Unregister(signalSlot_);
  if (lock_ >= 0) close(lock_);
}

// Both names are tried for each number, as unlink() on a missing file does no harm. rmdir()
// removes only empty folders, so a trace directory made by this run stays if it holds anything
// else.
void TraceDirectory::RemoveStaging() {
  if (staging_.empty()) return;
  for (int number = 1; number <= count_; ++number) {
    unlink(Staged(NumberedName(number, ".json")).c_str());
    unlink(Staged(NumberedName(number, ".png")).c_str());
  }
  rmdir(staging_.c_str());
  if (made_) rmdir(path_.c_str());
}

// The order is 000001.json, 000001.png, 000002.json and so on, and Undo() relies on getting the
// same order as Commit(). withPng_ comes from the last Write(), so a run has to pass a picture
// with every step or with none.
std::vector<std::string> TraceDirectory::NewNames() const {
  std::vector<std::string> names;
  for (int number = 1; number <= count_; ++number) {
    names.push_back(NumberedName(number, ".json"));
    if (withPng_) names.push_back(NumberedName(number, ".png"));
  }
  return names;
}

std::string TraceDirectory::Write(std::string_view json, const std::string* png) {
  const int number = ++count_;  // counted first, so that the handler removes it too
  withPng_ = png != nullptr;
  int error = WriteWholeFile(Staged(NumberedName(number, ".json")), json);
  if (error == 0 && png) error = WriteWholeFile(Staged(NumberedName(number, ".png")), *png);
  return error == 0 ? "" : CannotWrite(path_, error);
}

// Changes nothing. Moving files into the directory needs both write and search permission on it.
std::string TraceDirectory::Check() {
  struct stat status {};
  if (stat(staging_.c_str(), &status) != 0) return CannotWrite(path_, errno);
  if (access(path_.c_str(), W_OK | X_OK) != 0) return CannotWrite(path_, errno);
  return "";
}

// First moves the earlier trace aside into a second temporary folder, then moves the new files in.
// Without the first step a trace of 3 steps over one of 5 would leave the old 000004 and 000005
// among the new files. Success has to be followed by Release() or Undo().
std::string TraceDirectory::Commit() {
  const Holdings holdings = ListHoldings(path_);
  if (holdings.errorNumber != 0) return CannotWrite(path_, holdings.errorNumber);
  earlier_.clear();
  moved_ = 0;
  if (!holdings.traceFiles.empty()) {
    kept_ = path_ + "/" + TemporaryTemplate(kTraceTemporaryPrefix);
    if (!mkdtemp(kept_.data())) {
      const int error = errno;
      kept_.clear();
      return CannotWrite(path_, error);
    }
    for (const std::string& name : holdings.traceFiles) {
      if (std::rename(Final(name).c_str(), Kept(name).c_str()) != 0) {
        const int error = errno;
        committed_ = true;  // so that Undo() puts back what moved
        Undo();
        return CannotWrite(path_, error);
      }
      // Noted only after the move, so earlier_ names just the files that Undo() has to bring back.
      earlier_.push_back(name);
    }
  }
  // Set before the first move, as Undo() does nothing without it and a failure halfway has to be
  // reversed; moved_ says how far it got.
  committed_ = true;
  for (const std::string& name : NewNames()) {
    if (std::rename(Staged(name).c_str(), Final(name).c_str()) != 0) {
      // Saved first, since the renames in Undo() can change errno.
      const int error = errno;
      Undo();
      return CannotWrite(path_, error);
    }
    ++moved_;
  }
  return "";
}

void TraceDirectory::Undo() {
  if (!committed_) return;
  const std::vector<std::string> names = NewNames();
  // The new files leave first, because both traces may use the same names and rename() would
  // replace a new 000001.json with the old one.
  for (std::size_t i = 0; i < moved_ && i < names.size(); ++i) std::rename(Final(names[i]).c_str(), Staged(names[i]).c_str());
  for (const std::string& name : earlier_) std::rename(Kept(name).c_str(), Final(name).c_str());
  if (!kept_.empty()) rmdir(kept_.c_str());
  kept_.clear();
  earlier_.clear();
  moved_ = 0;
  // From here the destructor treats the trace as uncommitted again and removes the staged files.
  committed_ = false;
}

// Deletes the earlier trace for good, so it belongs after the last step that might still call for
// Undo(). Commit() has emptied the staging folder, which lets rmdir() remove it; committed_ stays
// set, so the destructor leaves the new files alone.
void TraceDirectory::Release() {
  for (const std::string& name : earlier_) unlink(Kept(name).c_str());
  if (!kept_.empty()) rmdir(kept_.c_str());
  rmdir(staging_.c_str());
  kept_.clear();
  earlier_.clear();
}

}  // namespace quadrix

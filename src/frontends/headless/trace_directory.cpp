// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/headless/trace_directory.h"

#include <cerrno>

#include "frontends/common/message_text.h"
#include "frontends/common/own_temporaries.h"
#include "frontends/common/signal_cleanup.h"
#include "frontends/common/trace_file_name.h"
#include "system/folder_lock.h"
#include "system/path_lookup.h"
#include "system/path_names.h"

namespace quadrix {
namespace {

constexpr int kNameAttempts = 100;

std::string CannotMake(const std::string& path, int errorNumber) {
  return "das Verzeichnis " + Shown(path) + " kann nicht angelegt werden: " + ReasonText(errorNumber);
}

std::string CannotWriteFolder(const std::string& path, int errorNumber) {
  return "das Verzeichnis " + Shown(path) + " kann nicht beschrieben werden: " + ReasonText(errorNumber);
}

// What DIR holds: its trace files (regular files with trace names), the
// first other entry (our own hidden folders aside), or "" when there is
// none, and the process of a hidden folder still in use.
struct Holdings {
  std::vector<std::string> traceFiles;
  std::string other;
  long runningProcess = -1;
  int errorNumber = 0;
};

Holdings ListHoldings(const OpenFolder& folder) {
  Holdings holdings;
  holdings.errorNumber = folder.List([&](const char* entry) {
    const std::string_view name = entry;
    const EntryKind kind = folder.KindOf(entry);
    if (kind == EntryKind::kFile && IsTraceFileName(name)) {
      holdings.traceFiles.emplace_back(name);
    } else if (kind == EntryKind::kFolder && IsTemporaryName(name, kTraceTemporaryPrefix)) {
      // A run still going, or one whose leftovers are not ours to remove.
      holdings.runningProcess = TemporaryOwner(name, kTraceTemporaryPrefix);
    } else if (holdings.other.empty()) {
      holdings.other = name;
    }
  });
  return holdings;
}

bool IsSeparator(char c) { return c == '/' || (kHostPathRules == PathRules::kWindows && c == '\\'); }

std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && IsSeparator(path.back())) path.pop_back();
  return path;
}

// The folder part of a path, with its separator ("" for a name alone).
std::string FolderOf(const std::string& path) {
  std::size_t end = path.size();
  while (end > 0 && !IsSeparator(path[end - 1])) --end;
  return path.substr(0, end);
}

std::string InUse(const std::string& path, long process) {
  std::string message = "das Verzeichnis " + Shown(path) + " wird gerade von einem anderen Lauf benutzt";
  if (process > 0) message += " (quadrix, Prozess " + std::to_string(process) + ")";
  return message + "; zwei Läufe können kein Trace-Verzeichnis teilen";
}

}  // namespace

std::variant<std::unique_ptr<TraceDirectory>, std::string> TraceDirectory::Create(const std::string& path) {
  std::unique_ptr<TraceDirectory> trace(new TraceDirectory(path));
  const std::string plain = WithoutTrailingSlashes(path);
  // Only the last folder is made: a mistyped parent is reported, not built.
  if (const int error = MakeFolder(plain); error == 0) {
    trace->parent_ = OpenFolder::AtPath(FolderOf(plain));
    trace->madeName_ = plain.substr(FolderOf(plain).size());
  } else if (error != EEXIST) {
    return CannotMake(path, error);
  }
  trace->directory_ = OpenFolder::AtPath(plain);
  if (!trace->directory_.IsOpen()) {
    const int error = errno;
    trace->RemoveStaging();
    return CannotWriteFolder(path, error == ELOOP ? ENOTDIR : error);
  }
  const OpenFolder& directory = trace->directory_;
  // One run at a time: the lock lasts as long as the folder is open.
  if (LockFolder(directory) == FolderLock::kHeld) return InUse(path, ListHoldings(directory).runningProcess);
  if (trace->madeName_.empty()) {
    RemoveLeftTraceFolders(directory);
    const Holdings holdings = ListHoldings(directory);
    if (holdings.errorNumber != 0) return CannotWriteFolder(path, holdings.errorNumber);
    if (!holdings.other.empty()) {
      return "das Verzeichnis " + Shown(path) + " enthält anderes als Trace-Dateien (" + Shown(holdings.other) +
             "); --trace-dir braucht ein leeres Verzeichnis oder eines mit einem früheren Trace";
    }
  }
  bool staged = false;
  {
    // Made and registered at once: a signal in between would leave it behind.
    const SignalsHeldBack held;
    staged = trace->MakeHidden(trace->stagingName_, trace->staging_);
    if (staged) {
      trace->signalSlot_ = RegisterTemporaryFolder(
          {&trace->directory_, trace->stagingName_.c_str()}, &trace->staging_, &trace->count_,
          {&trace->parent_, trace->madeName_.empty() ? nullptr : trace->madeName_.c_str()});
    }
  }
  if (!staged) {
    const int error = errno;
    trace->RemoveStaging();
    return CannotWriteFolder(path, error);
  }
  // Marks the hidden folder as this run's (own_temporaries.h).
  (void)LockFolder(trace->staging_);
  return trace;
}

bool TraceDirectory::MakeHidden(std::string& name, OpenFolder& folder) const {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    name = RandomTemporaryName(kTraceTemporaryPrefix);
    if (const int error = directory_.MakePrivateFolder(name.c_str()); error != 0) {
      if (error == EEXIST) continue;
      name.clear();
      errno = error;
      return false;
    }
    folder = directory_.Inside(name.c_str());
    if (folder.IsOpen() && folder.OwnedByCurrentUser()) return true;
    // Something else stands at the name it was made with.
    folder = OpenFolder();
    name.clear();
    errno = EEXIST;
    return false;
  }
  name.clear();
  errno = EEXIST;
  return false;
}

TraceDirectory::~TraceDirectory() {
  if (!committed_) RemoveStaging();
  Unregister(signalSlot_);
}

void TraceDirectory::RemoveStaging() {
  if (staging_.IsOpen()) {
    for (int number = 1; number <= count_; ++number) {
      for (const char* extension : {kTraceJson, kTracePng}) staging_.RemoveFile(TraceName(number, extension).c_str());
    }
  }
  // Closed first: Windows removes no folder this program holds open.
  staging_.Close();
  if (!stagingName_.empty()) directory_.RemoveFolder(stagingName_.c_str());
  if (!madeName_.empty()) {
    directory_.Close();
    parent_.RemoveFolder(madeName_.c_str());
  }
}

std::vector<std::string> TraceDirectory::NewNames() const {
  std::vector<std::string> names;
  for (int number = 1; number <= count_; ++number) {
    names.push_back(TraceName(number, kTraceJson));
    if (withPng_) names.push_back(TraceName(number, kTracePng));
  }
  return names;
}

std::string TraceDirectory::Write(std::string_view json, const std::string* png) {
  const int number = ++count_;  // counted first, so that the handler removes it too
  withPng_ = png != nullptr;
  int error = 0;
  {
    // Made whole before an interrupt's clean-up looks (Windows runs it
    // beside the program, not in its place).
    const SignalsHeldBack held;
    error = staging_.WriteNewFile(TraceName(number, kTraceJson).c_str(), json);
    if (error == 0 && png) error = staging_.WriteNewFile(TraceName(number, kTracePng).c_str(), *png);
  }
  return error == 0 ? "" : CannotWriteFolder(path_, error);
}

std::string TraceDirectory::Check() {
  // The hidden folder may have been removed from outside meanwhile.
  if (const int error = staging_.WhyGone()) return CannotWriteFolder(path_, error);
  if (const int error = directory_.WhyNotWritable()) return CannotWriteFolder(path_, error);
  return "";
}

std::string TraceDirectory::Commit() {
  const Holdings holdings = ListHoldings(directory_);
  if (holdings.errorNumber != 0) return CannotWriteFolder(path_, holdings.errorNumber);
  earlier_.clear();
  moved_ = 0;
  if (!holdings.traceFiles.empty()) {
    if (!MakeHidden(keptName_, kept_)) return CannotWriteFolder(path_, errno);
    for (const std::string& name : holdings.traceFiles) {
      if (const int error = directory_.Move(name.c_str(), kept_, name.c_str()); error != 0) {
        committed_ = true;  // so that Undo() puts back what moved
        Undo();
        return CannotWriteFolder(path_, error);
      }
      earlier_.push_back(name);
    }
  }
  committed_ = true;
  for (const std::string& name : NewNames()) {
    if (const int error = staging_.Move(name.c_str(), directory_, name.c_str()); error != 0) {
      Undo();
      return CannotWriteFolder(path_, error);
    }
    ++moved_;
  }
  return "";
}

void TraceDirectory::Undo() {
  if (!committed_) return;
  const std::vector<std::string> names = NewNames();
  for (std::size_t i = 0; i < moved_ && i < names.size(); ++i) {
    (void)directory_.Move(names[i].c_str(), staging_, names[i].c_str());
  }
  for (const std::string& name : earlier_) (void)kept_.Move(name.c_str(), directory_, name.c_str());
  kept_.Close();
  if (!keptName_.empty()) directory_.RemoveFolder(keptName_.c_str());
  keptName_.clear();
  earlier_.clear();
  moved_ = 0;
  committed_ = false;
}

void TraceDirectory::Release() {
  for (const std::string& name : earlier_) kept_.RemoveFile(name.c_str());
  kept_.Close();
  if (!keptName_.empty()) directory_.RemoveFolder(keptName_.c_str());
  staging_.Close();
  directory_.RemoveFolder(stagingName_.c_str());
  keptName_.clear();
  earlier_.clear();
}

}  // namespace quadrix

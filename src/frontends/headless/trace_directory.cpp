// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/headless/trace_directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "frontends/common/message_text.h"
#include "frontends/common/own_temporaries.h"
#include "frontends/common/signal_cleanup.h"
#include "frontends/common/trace_file_name.h"
#include "system/folder_lock.h"

namespace quadrix {
namespace {

constexpr int kNameAttempts = 100;

std::string CannotMake(const std::string& path, int errorNumber) {
  return "das Verzeichnis " + Shown(path) + " kann nicht angelegt werden: " + ReasonText(errorNumber);
}

std::string CannotWriteFolder(const std::string& path, int errorNumber) {
  return "das Verzeichnis " + Shown(path) + " kann nicht beschrieben werden: " + ReasonText(errorNumber);
}

int WriteWholeFile(int folder, const std::string& name, std::string_view bytes) {
  const int descriptor = openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (descriptor < 0) return errno;
  int error = 0;
  for (std::size_t done = 0; error == 0 && done < bytes.size();) {
    const ssize_t put = write(descriptor, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) error = errno;
    else done += static_cast<std::size_t>(put);
  }
  if (close(descriptor) != 0 && error == 0) error = errno;
  return error;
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

Holdings ListHoldings(int folder) {
  Holdings holdings;
  // Opened anew: a copy of the descriptor would share its place in the listing.
  const int copy = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* listing = copy >= 0 ? fdopendir(copy) : nullptr;
  if (!listing) {
    holdings.errorNumber = errno;
    if (copy >= 0) close(copy);
    return holdings;
  }
  while (const dirent* entry = readdir(listing)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat status {};
    const bool known = fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0;
    if (known && S_ISREG(status.st_mode) && IsTraceFileName(name)) {
      holdings.traceFiles.emplace_back(name);
    } else if (known && S_ISDIR(status.st_mode) && IsTemporaryName(name, kTraceTemporaryPrefix)) {
      // A run still going, or one whose leftovers are not ours to remove.
      holdings.runningProcess = TemporaryOwner(name, kTraceTemporaryPrefix);
    } else if (holdings.other.empty()) {
      holdings.other = name;
    }
  }
  closedir(listing);
  return holdings;
}

std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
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
  if (mkdir(plain.c_str(), 0777) == 0) {
    trace->parent_ = OpenFolder::AtPath(FolderOf(plain));
    trace->madeName_ = plain.substr(FolderOf(plain).size());
  } else if (errno != EEXIST) {
    return CannotMake(path, errno);
  }
  trace->directory_ = OpenFolder::AtPath(plain);
  if (!trace->directory_.IsOpen()) {
    const int error = errno;
    trace->RemoveStaging();
    return CannotWriteFolder(path, error == ELOOP ? ENOTDIR : error);
  }
  const int directory = trace->directory_.Descriptor();
  // One run at a time: the lock lasts as long as the descriptor.
  if (LockFolder(trace->directory_) == FolderLock::kHeld) return InUse(path, ListHoldings(directory).runningProcess);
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
          {directory, trace->stagingName_.c_str()}, trace->staging_.Descriptor(), &trace->count_,
          {trace->parent_.Descriptor(), trace->madeName_.empty() ? nullptr : trace->madeName_.c_str()});
    }
  }
  if (!staged) {
    const int error = errno;
    trace->RemoveStaging();
    return CannotWriteFolder(path, error);
  }
  MarkInUse(trace->staging_.Descriptor());
  return trace;
}

bool TraceDirectory::MakeHidden(std::string& name, OpenFolder& folder) const {
  const int directory = directory_.Descriptor();
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    name = RandomTemporaryName(kTraceTemporaryPrefix);
    if (mkdirat(directory, name.c_str(), 0700) != 0) {
      if (errno == EEXIST) continue;
      name.clear();
      return false;
    }
    folder = directory_.Inside(name.c_str());
    struct stat status {};
    if (folder.IsOpen() && fstat(folder.Descriptor(), &status) == 0 && status.st_uid == geteuid()) return true;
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
      for (const char* extension : {kTraceJson, kTracePng}) {
        unlinkat(staging_.Descriptor(), TraceName(number, extension).c_str(), 0);
      }
    }
  }
  if (!stagingName_.empty()) unlinkat(directory_.Descriptor(), stagingName_.c_str(), AT_REMOVEDIR);
  if (!madeName_.empty()) unlinkat(parent_.Descriptor(), madeName_.c_str(), AT_REMOVEDIR);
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
  int error = WriteWholeFile(staging_.Descriptor(), TraceName(number, kTraceJson), json);
  if (error == 0 && png) error = WriteWholeFile(staging_.Descriptor(), TraceName(number, kTracePng), *png);
  return error == 0 ? "" : CannotWriteFolder(path_, error);
}

std::string TraceDirectory::Check() {
  // The hidden folder may have been removed from outside meanwhile.
  struct stat status {};
  if (fstat(staging_.Descriptor(), &status) != 0) return CannotWriteFolder(path_, errno);
  if (status.st_nlink == 0) return CannotWriteFolder(path_, ENOENT);
  if (faccessat(directory_.Descriptor(), ".", W_OK | X_OK, 0) != 0) return CannotWriteFolder(path_, errno);
  return "";
}

std::string TraceDirectory::Commit() {
  const int directory = directory_.Descriptor();
  const Holdings holdings = ListHoldings(directory);
  if (holdings.errorNumber != 0) return CannotWriteFolder(path_, holdings.errorNumber);
  earlier_.clear();
  moved_ = 0;
  if (!holdings.traceFiles.empty()) {
    if (!MakeHidden(keptName_, kept_)) return CannotWriteFolder(path_, errno);
    for (const std::string& name : holdings.traceFiles) {
      if (renameat(directory, name.c_str(), kept_.Descriptor(), name.c_str()) != 0) {
        const int error = errno;
        committed_ = true;  // so that Undo() puts back what moved
        Undo();
        return CannotWriteFolder(path_, error);
      }
      earlier_.push_back(name);
    }
  }
  committed_ = true;
  for (const std::string& name : NewNames()) {
    if (renameat(staging_.Descriptor(), name.c_str(), directory, name.c_str()) != 0) {
      const int error = errno;
      Undo();
      return CannotWriteFolder(path_, error);
    }
    ++moved_;
  }
  return "";
}

void TraceDirectory::Undo() {
  if (!committed_) return;
  const int directory = directory_.Descriptor();
  const std::vector<std::string> names = NewNames();
  for (std::size_t i = 0; i < moved_ && i < names.size(); ++i) {
    renameat(directory, names[i].c_str(), staging_.Descriptor(), names[i].c_str());
  }
  for (const std::string& name : earlier_) renameat(kept_.Descriptor(), name.c_str(), directory, name.c_str());
  if (!keptName_.empty()) unlinkat(directory, keptName_.c_str(), AT_REMOVEDIR);
  keptName_.clear();
  kept_ = OpenFolder();
  earlier_.clear();
  moved_ = 0;
  committed_ = false;
}

void TraceDirectory::Release() {
  const int directory = directory_.Descriptor();
  for (const std::string& name : earlier_) unlinkat(kept_.Descriptor(), name.c_str(), 0);
  if (!keptName_.empty()) unlinkat(directory, keptName_.c_str(), AT_REMOVEDIR);
  unlinkat(directory, stagingName_.c_str(), AT_REMOVEDIR);
  keptName_.clear();
  kept_ = OpenFolder();
  earlier_.clear();
}

}  // namespace quadrix

#include "frontends/headless/trace_directory.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "frontends/common/message_text.h"

namespace quadrix {
namespace {

std::string CannotMake(const std::string& path, int errorNumber) {
  return "das Verzeichnis " + Shown(path) + " kann nicht angelegt werden: " + ReasonText(errorNumber);
}

std::string CannotWrite(const std::string& path, int errorNumber) {
  return "das Verzeichnis " + Shown(path) + " kann nicht beschrieben werden: " + ReasonText(errorNumber);
}

int WriteWholeFile(const std::string& path, std::string_view bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wbx");
  if (!file) return errno;
  int error = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) error = errno ? errno : EIO;
  if (std::fclose(file) != 0 && error == 0) error = errno;
  return error;
}

}  // namespace

TraceDirectory::TraceDirectory(std::string path, std::string staging, bool made)
    : path_(std::move(path)), staging_(std::move(staging)), made_(made) {}

std::variant<std::unique_ptr<TraceDirectory>, std::string> TraceDirectory::Create(const std::string& path) {
  // Only the last folder is made: a mistyped parent is reported, not built.
  const bool made = mkdir(path.c_str(), 0777) == 0;
  if (!made && errno != EEXIST) return CannotMake(path, errno);
  std::string staging = path + "/.quadrix-trace-XXXXXX";
  if (!mkdtemp(staging.data())) {
    const int error = errno;
    if (made) rmdir(path.c_str());
    return CannotWrite(path, error);
  }
  return std::unique_ptr<TraceDirectory>(new TraceDirectory(path, staging, made));
}

TraceDirectory::~TraceDirectory() {
  if (committed_) return;
  for (int number = 1; number <= count_; ++number) {
    unlink(StagedName(number, ".json").c_str());
    unlink(StagedName(number, ".png").c_str());
  }
  rmdir(staging_.c_str());
  if (made_) rmdir(path_.c_str());
}

std::string TraceDirectory::StagedName(int number, const char* extension) const {
  char name[32];
  std::snprintf(name, sizeof name, "/%06d%s", number, extension);
  return staging_ + name;
}

std::string TraceDirectory::FinalName(int number, const char* extension) const {
  char name[32];
  std::snprintf(name, sizeof name, "/%06d%s", number, extension);
  return path_ + name;
}

std::string TraceDirectory::Write(std::string_view json, const std::string* png) {
  ++count_;
  withPng_ = png != nullptr;
  int error = WriteWholeFile(StagedName(count_, ".json"), json);
  if (error == 0 && png) error = WriteWholeFile(StagedName(count_, ".png"), *png);
  return error == 0 ? "" : CannotWrite(path_, error);
}

std::string TraceDirectory::Commit() {
  for (int number = 1; number <= count_; ++number) {
    for (const char* extension : {".json", ".png"}) {
      if (!withPng_ && extension[1] == 'p') continue;
      if (std::rename(StagedName(number, extension).c_str(), FinalName(number, extension).c_str()) != 0) {
        return CannotWrite(path_, errno);
      }
    }
  }
  rmdir(staging_.c_str());
  committed_ = true;
  return "";
}

}  // namespace quadrix

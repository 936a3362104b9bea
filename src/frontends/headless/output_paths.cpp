// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/headless/output_paths.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <vector>

#include "frontends/common/message_text.h"

namespace quadrix {

std::string ResolvedPath(const std::string& path) {
  // The longest leading part that exists, resolved as opening a file would
  // (a link and then ".." lead where the link points), and the rest, which
  // names nothing yet, as written.
  std::string head = path;
  std::filesystem::path rest;
  for (;;) {
    char resolved[PATH_MAX];
    if (realpath(head.empty() ? "." : head.c_str(), resolved)) {
      std::string whole = (std::filesystem::path(resolved) / rest).lexically_normal().string();
      while (whole.size() > 1 && whole.back() == '/') whole.pop_back();
      return whole;
    }
    while (head.size() > 1 && head.back() == '/') head.pop_back();
    const std::size_t slash = head.rfind('/');
    if (head.empty() || head == "/") break;
    const std::string last = slash == std::string::npos ? head : head.substr(slash + 1);
    rest = rest.empty() ? std::filesystem::path(last) : std::filesystem::path(last) / rest;
    head = slash == std::string::npos ? "" : slash == 0 ? "/" : head.substr(0, slash);
  }
  std::error_code error;
  return std::filesystem::absolute(path, error).lexically_normal().string();
}

std::optional<std::string> ClashingPaths(const HeadlessOptions& options) {
  struct File {
    const char* option;
    std::string given;
    std::string resolved;
  };
  std::vector<File> files;
  for (const auto& [option, path] : {std::pair{"--keys-file", &options.keysFile}, {"--screen-out", &options.screenOut},
                                     {"--png-out", &options.pngOut}, {"--log-out", &options.logOut}, {"--video-out", &options.videoOut},
                                     {"--captions-out", &options.captionsOut}}) {
    // A device or a pipe (/dev/stdout, /dev/null) is not replaced: every
    // output sent there reaches it, and a key file may come from it too.
    struct stat status {};
    if (*path && stat((*path)->c_str(), &status) == 0 && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode)) {
      continue;
    }
    if (*path) files.push_back({option, **path, ResolvedPath(**path)});
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    for (std::size_t j = i + 1; j < files.size(); ++j) {
      if (files[i].resolved != files[j].resolved) continue;
      return std::string(files[i].option) + " und " + files[j].option + " nennen dieselbe Datei (" +
             Shown(files[j].given) + ")";
    }
  }
  if (options.traceDir) {
    std::string trace = ResolvedPath(*options.traceDir);
    if (trace.back() != '/') trace += '/';
    for (const File& file : files) {
      if (file.resolved + "/" != trace && file.resolved.compare(0, trace.size(), trace) != 0) continue;
      return std::string(file.option) + " und --trace-dir überschneiden sich: " + Shown(file.given) +
             " liegt im Trace-Verzeichnis " + Shown(*options.traceDir);
    }
  }
  return std::nullopt;
}

}  // namespace quadrix

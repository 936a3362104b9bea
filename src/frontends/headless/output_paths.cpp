// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/headless/output_paths.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <vector>

#include "frontends/common/message_text.h"
#include "frontends/headless/headless_outputs.h"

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
  struct Path {
    std::string_view option;
    std::string given;
    std::string resolved;
  };
  std::vector<Path> files;
  std::vector<Path> folders;
  const auto add = [&](std::string_view option, const std::string& given, OutputPath kind) {
    if (kind == OutputPath::kFolder) {
      std::string resolved = ResolvedPath(given);
      if (resolved.back() != '/') resolved += '/';
      folders.push_back({option, given, resolved});
      return;
    }
    // A device or a pipe (/dev/stdout, /dev/null) is not replaced: every
    // output sent there reaches it, and a key file may come from it too.
    struct stat status {};
    if (stat(given.c_str(), &status) == 0 && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode)) return;
    files.push_back({option, given, ResolvedPath(given)});
  };
  if (options.keysFile) add("--keys-file", *options.keysFile, OutputPath::kFile);
  for (const HeadlessOutputKind& kind : HeadlessOutputKinds()) {
    if (const std::string* path = options.Output(kind.option)) add(kind.option, *path, kind.path);
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    for (std::size_t j = i + 1; j < files.size(); ++j) {
      if (files[i].resolved != files[j].resolved) continue;
      return std::string(files[i].option) + " und " + std::string(files[j].option) + " nennen dieselbe Datei (" +
             Shown(files[j].given) + ")";
    }
  }
  for (const Path& folder : folders) {
    for (const Path& file : files) {
      if (file.resolved + "/" != folder.resolved && file.resolved.compare(0, folder.resolved.size(), folder.resolved) != 0) {
        continue;
      }
      return std::string(file.option) + " und " + std::string(folder.option) + " überschneiden sich: " +
             Shown(file.given) + " liegt im Trace-Verzeichnis " + Shown(folder.given);
    }
  }
  return std::nullopt;
}

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/headless/output_paths.h"

#include <filesystem>
#include <vector>

#include "frontends/common/message_text.h"
#include "frontends/headless/headless_outputs.h"
#include "system/path_lookup.h"
#include "system/path_names.h"

namespace quadrix {
namespace {

bool IsSeparator(char c) { return c == '/' || (kHostPathRules == PathRules::kWindows && c == '\\'); }

std::size_t LastSeparator(const std::string& path) {
  for (std::size_t i = path.size(); i > 0; --i) {
    if (IsSeparator(path[i - 1])) return i - 1;
  }
  return std::string::npos;
}

// A path's root: "/" on POSIX; "C:\" or "\\server\share\" as well on Windows.
bool IsRoot(const std::string& path) {
  if (path == "/") return true;
  if (kHostPathRules != PathRules::kWindows) return false;
  if (path.size() == 1 && IsSeparator(path[0])) return true;
  return (path.size() == 2 && path[1] == ':') || (path.size() == 3 && path[1] == ':' && IsSeparator(path[2]));
}

}  // namespace

std::string ResolvedPath(const std::string& path) {
  // The longest leading part that exists, resolved as opening a file would
  // (a link and then ".." lead where the link points), and the rest, which
  // names nothing yet, as written.
  std::string head = path;
  std::filesystem::path rest;
  for (;;) {
    if (const auto resolved = RealPath(head)) {
      std::string whole = Utf8FromPath((PathFromUtf8(*resolved) / rest).lexically_normal());
      while (whole.size() > 1 && IsSeparator(whole.back()) && !IsRoot(whole)) whole.pop_back();
      return whole;
    }
    while (head.size() > 1 && IsSeparator(head.back()) && !IsRoot(head)) head.pop_back();
    const std::size_t slash = LastSeparator(head);
    if (head.empty() || IsRoot(head)) break;
    const std::string last = slash == std::string::npos ? head : head.substr(slash + 1);
    rest = rest.empty() ? PathFromUtf8(last) : PathFromUtf8(last) / rest;
    head = slash == std::string::npos ? "" : slash == 0 ? head.substr(0, 1) : head.substr(0, slash);
  }
  std::error_code error;
  return Utf8FromPath(std::filesystem::absolute(PathFromUtf8(path), error).lexically_normal());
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
      folders.push_back({option, given, ResolvedPath(given)});
      return;
    }
    // A device or a pipe (/dev/stdout, /dev/null; NUL on Windows) is not
    // replaced: every output sent there reaches it, and a key file may come
    // from it too.
    if (KindOfPath(given) == PathKind::kDevice) return;
    files.push_back({option, given, ResolvedPath(given)});
  };
  if (options.keysFile) add("--keys-file", *options.keysFile, OutputPath::kFile);
  for (const HeadlessOutputKind& kind : HeadlessOutputKinds()) {
    if (const std::string* path = options.Output(kind.option)) add(kind.option, *path, kind.path);
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    for (std::size_t j = i + 1; j < files.size(); ++j) {
      // On Windows "A.json" and "a.json" are one file.
      if (!SamePathName(files[i].resolved, files[j].resolved)) continue;
      return std::string(files[i].option) + " und " + std::string(files[j].option) + " nennen dieselbe Datei (" +
             Shown(files[j].given) + ")";
    }
  }
  for (const Path& folder : folders) {
    for (const Path& file : files) {
      if (!SamePathName(file.resolved, folder.resolved) && !PathInside(file.resolved, folder.resolved)) continue;
      return std::string(file.option) + " und " + std::string(folder.option) + " überschneiden sich: " +
             Shown(file.given) + " liegt im Trace-Verzeichnis " + Shown(folder.given);
    }
  }
  return std::nullopt;
}

}  // namespace quadrix

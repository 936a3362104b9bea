#include "frontends/headless/output_paths.h"

#include <limits.h>
#include <stdlib.h>

#include <filesystem>
#include <vector>

#include "frontends/common/message_text.h"

namespace quadrix {

std::string ResolvedPath(const std::string& path) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(path, error).lexically_normal();
  if (error) absolute = std::filesystem::path(path).lexically_normal();
  std::string trimmed = absolute.string();
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
  absolute = trimmed;
  // The longest part that exists, resolved, and the rest as written.
  std::filesystem::path rest;
  for (std::filesystem::path head = absolute; !head.empty(); head = head.parent_path()) {
    char resolved[PATH_MAX];
    if (realpath(head.c_str(), resolved)) {
      std::filesystem::path whole = std::filesystem::path(resolved) / rest;
      std::string text = whole.lexically_normal().string();
      while (text.size() > 1 && text.back() == '/') text.pop_back();
      return text;
    }
    if (head == head.parent_path()) break;
    rest = rest.empty() ? head.filename() : head.filename() / rest;
  }
  return absolute.string();
}

std::optional<std::string> ClashingPaths(const HeadlessOptions& options) {
  struct File {
    const char* option;
    std::string given;
    std::string resolved;
  };
  std::vector<File> files;
  for (const auto& [option, path] : {std::pair{"--keys-file", &options.keysFile}, {"--screen-out", &options.screenOut},
                                     {"--png-out", &options.pngOut}, {"--log-out", &options.logOut}}) {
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

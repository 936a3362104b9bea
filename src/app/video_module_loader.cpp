// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/video_module_loader.h"

#include <filesystem>
#include <optional>
#include <vector>

#include "frontends/common/message_text.h"
#include "frontends/common/video_module.h"
#include "system/loadable_module.h"
#include "system/path_names.h"
#include "system/program_file.h"

namespace quadrix {
namespace {

#ifdef _WIN32
// Turns a request for a video into either a factory for video sinks or a one-line message.
// ModuleFile derives the module's path from the executable's own place; LoadVideoModule loads that
// file, asks its entry function for the build and the open function, and hands out open only when
// the build equals this program's.
constexpr const char* kNoVideos = "quadrix: --video-out: die Windows-Fassung schreibt keine Videos";
#elif defined(__EMSCRIPTEN__)
constexpr const char* kNoVideos = "quadrix: --video-out: die Fassung für node schreibt keine Videos";
#else
constexpr const char* kNoVideos =
    "quadrix: --video-out: diese Installation schreibt keine Videos; dafür das Paket quadrix-video installieren";
#endif

std::optional<std::filesystem::path> ModuleFile() {
  const std::optional<std::filesystem::path> executable = ProgramFile();
  if (!executable) return std::nullopt;
  const std::filesystem::path directory = executable->parent_path();
  // The first regular file wins. For /usr/bin/quadrix the places are /usr/bin, then
  // QUADRIX_MODULE_DIR under /usr, then /usr/lib/quadrix.
  for (const std::filesystem::path& candidate :
       {directory / kVideoModuleFile, directory.parent_path() / QUADRIX_MODULE_DIR / kVideoModuleFile,
        directory.parent_path() / "lib" / "quadrix" / kVideoModuleFile}) {
    std::error_code error;
    // With the error_code a candidate that is missing or cannot be examined gives false instead of
    // an exception, and the search goes on.
    if (std::filesystem::is_regular_file(candidate, error)) return candidate;
  }
  return std::nullopt;
}

}  // namespace

std::variant<VideoSinkFactory, std::string> LoadVideoModule() {
  const std::optional<std::filesystem::path> file = ModuleFile();
  if (!file) return std::string(kNoVideos);
  const std::string shown = Shown(Utf8FromPath(file->lexically_normal()));
  // Kept loaded to the end of the process: the encoder's code lives in it.
  std::string error;
  void* module = OpenModule(*file, error);
  if (!module) return "quadrix: --video-out: das Videomodul " + shown + " lässt sich nicht laden: " + error;
  const auto entryFunction =
      reinterpret_cast<VideoModuleEntryFunction>(ModuleFunction(module, kVideoModuleEntryFunction));
  const VideoModuleEntry* entry = entryFunction ? entryFunction() : nullptr;
  // A missing entry function, a null entry, a null build and a different build all end here; the
  // order of the tests keeps a null from being read. open is not touched before the builds are
  // known to match.
  if (!entry || !entry->build || std::string_view(entry->build) != QUADRIX_BUILD_ID) {
    CloseModule(module);
    return "quadrix: --video-out: das Videomodul " + shown +
           " gehört zu einer anderen Fassung von Quadrix; quadrix-video passend zu quadrix installieren";
  }
  return VideoSinkFactory(entry->open);
}

}  // namespace quadrix

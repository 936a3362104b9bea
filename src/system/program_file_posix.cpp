// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/program_file.h"

#include <system_error>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace quadrix {

// Finds the program's path from node's arguments under Emscripten and from the link /proc/self/exe
// otherwise. File system errors come back through the error code and give nothing.
std::optional<std::filesystem::path> ProgramFile() {
  std::error_code error;
#ifdef __EMSCRIPTEN__
  // The typeof test keeps the script from throwing where there is no process object.
  const std::filesystem::path script = emscripten_run_script_string(
      "typeof process === 'object' && process.argv.length > 1 ? process.argv[1] : ''");
  if (script.empty()) return std::nullopt;
  std::filesystem::path file = std::filesystem::weakly_canonical(script, error);
#else
  std::filesystem::path file = std::filesystem::read_symlink("/proc/self/exe", error);
#endif
  if (error) return std::nullopt;
  return file;
}

}  // namespace quadrix

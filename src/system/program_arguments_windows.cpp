// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/program_arguments.h"

#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>

#include "system/path_names.h"

namespace quadrix {
namespace {

UINT savedOutputCodePage = 0;

void RestoreConsoleCodePage() { SetConsoleOutputCP(savedOutputCodePage); }

}  // namespace

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!wide) return std::vector<std::string>(argv, argv + argc);
  std::vector<std::string> arguments;
  for (int i = 0; i < count; ++i) arguments.push_back(Utf8FromPath(std::filesystem::path(wide[i])));
  LocalFree(wide);
  return arguments;
}

void PrepareStandardStreams() {
  for (FILE* stream : {stdin, stdout, stderr}) _setmode(_fileno(stream), _O_BINARY);
  // The console shows the messages' UTF-8 as such; its code page is the
  // console's own, shared with the shell, so it goes back at the end.
  if (const UINT current = GetConsoleOutputCP(); current != 0 && current != CP_UTF8) {
    savedOutputCodePage = current;
    SetConsoleOutputCP(CP_UTF8);
    std::atexit(RestoreConsoleCodePage);
  }
}

}  // namespace quadrix

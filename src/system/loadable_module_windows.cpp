// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/loadable_module.h"

#include <windows.h>

namespace quadrix {

void* OpenModule(const std::filesystem::path& file, std::string& error) {
  // Its own folder first for the DLLs it needs, never the current one.
  HMODULE module = LoadLibraryExW(file.c_str(), nullptr,
                                  LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
  if (!module) error = "Windows-Fehler " + std::to_string(GetLastError());
  return reinterpret_cast<void*>(module);
}

void* ModuleFunction(void* module, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
}

void CloseModule(void* module) { FreeLibrary(static_cast<HMODULE>(module)); }

}  // namespace quadrix

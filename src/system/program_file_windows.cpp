// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/program_file.h"

#include <windows.h>

#include <string>

namespace quadrix {

std::optional<std::filesystem::path> ProgramFile() {
  // The buffer grows until the whole name fits: a name that was cut short
  // comes back filling the buffer exactly.
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) return std::nullopt;
    if (length < name.size()) {
      name.resize(length);
      return std::filesystem::path(name);
    }
    if (name.size() >= 32768) return std::nullopt;
    name.resize(name.size() * 2);
  }
}

}  // namespace quadrix

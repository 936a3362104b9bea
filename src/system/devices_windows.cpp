// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/devices.h"

#include <windows.h>

#include "system/path_names.h"

namespace quadrix {

bool IsDevice(std::string_view path) {
  if (IsWindowsDeviceName(path)) return true;
  // A named pipe or another handle that is not a file on a disk.
  HANDLE handle = CreateFileW(PathFromUtf8(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  const DWORD type = GetFileType(handle);
  CloseHandle(handle);
  return type != FILE_TYPE_DISK && type != FILE_TYPE_UNKNOWN;
}

}  // namespace quadrix

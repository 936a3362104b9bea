// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/device_writer.h"

#include <windows.h>

#include <cerrno>

#include "system/path_names.h"
#include "system/windows_files.h"

namespace quadrix {
namespace {

// Both calls go through OpenDevice(), which opens only what already exists and so creates nothing.
// WhyNotWritable() tests by opening and closing again, while CopyToDevice() keeps the handle and
// writes blocks until the input ends or a call fails.
HANDLE OpenDevice(const std::string& device) {
  return CreateFileW(PathFromUtf8(device).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

int WhyNotWritable(const std::string& device) {
  HANDLE handle = OpenDevice(device);
  if (handle == INVALID_HANDLE_VALUE) return ErrnoFromWindowsError(GetLastError());
  CloseHandle(handle);
  return 0;
}

int CopyToDevice(std::FILE* from, const std::string& device) {
  HANDLE handle = OpenDevice(device);
  if (handle == INVALID_HANDLE_VALUE) return ErrnoFromWindowsError(GetLastError());
  std::rewind(from);
  char buffer[1 << 16];
  int error = 0;
  for (std::size_t got; error == 0 && (got = std::fread(buffer, 1, sizeof buffer, from)) > 0;) {
    // A write may take less than it was given: after 4096 of 65536 bytes the next round offers the
    // other 61440.
    for (std::size_t done = 0; done < got;) {
      DWORD put = 0;
      if (!WriteFile(handle, buffer + done, static_cast<DWORD>(got - done), &put, nullptr)) {
        error = ErrnoFromWindowsError(GetLastError());
        break;
      }
      done += put;
    }
  }
  if (error == 0 && std::ferror(from)) error = EIO;
  // A failure to close counts only when no earlier error is there to report.
  if (!CloseHandle(handle) && error == 0) error = ErrnoFromWindowsError(GetLastError());
  return error;
}

}  // namespace quadrix

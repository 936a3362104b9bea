// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/file_positions.h"

#include <io.h>
#include <windows.h>

#include <algorithm>

#include "system/windows_files.h"

namespace quadrix {

// Seeks through the C runtime, but reads through the Windows handle beneath the stream, saving and
// restoring its position.
std::int64_t SeekStream(std::FILE* file, std::int64_t offset, int whence) {
  if (_fseeki64(file, offset, whence) != 0) return -1;
  return _ftelli64(file);
}

std::int64_t ReadStreamAt(std::FILE* file, std::int64_t offset, char* bytes, std::size_t size) {
  HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
  // A read at an offset moves a Windows file's position: it is put back.
  LARGE_INTEGER zero{}, position{};
  if (!SetFilePointerEx(handle, zero, &position, FILE_CURRENT)) {
    LastErrorAsErrno();
    return -1;
  }
  OVERLAPPED place{};
  // Offset 5368709120 (5 GiB) splits into high 1 and low 1073741824.
  place.Offset = static_cast<DWORD>(offset & 0xFFFFFFFF);
  place.OffsetHigh = static_cast<DWORD>(offset >> 32);
  DWORD got = 0;
  // The count is a 32-bit DWORD, so one call reads at most 1 GiB and may return less than size.
  const bool read = ReadFile(handle, bytes, static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30)), &got, &place);
  // Taken now, before the next call can overwrite it.
  const DWORD error = read ? ERROR_SUCCESS : GetLastError();
  SetFilePointerEx(handle, position, nullptr, FILE_BEGIN);
  // Starting at or past the end is reported as an error, but means 0 bytes here.
  if (read || error == ERROR_HANDLE_EOF) return read ? got : 0;
  errno = ErrnoFromWindowsError(error);
  return -1;
}

}  // namespace quadrix

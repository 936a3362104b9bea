// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/input_file.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "system/path_names.h"
#include "system/windows_files.h"

namespace quadrix {

InputFile InputFile::Open(const std::string& path) {
  const std::wstring wide = PathFromUtf8(path).wstring();
  HANDLE handle = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    errno = ErrnoForPath(GetLastError(), wide);
    return InputFile();
  }
  return InputFile(handle);
}

InputFile InputFile::Temporary() { return InputFile(CreateUnnamedTemporary()); }

InputFile::InputFile(InputFile&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}

InputFile& InputFile::operator=(InputFile&& other) noexcept {
  if (this != &other) {
    if (handle_) CloseHandle(handle_);
    handle_ = std::exchange(other.handle_, nullptr);
  }
  return *this;
}

InputFile::~InputFile() {
  if (handle_) CloseHandle(handle_);
}

bool InputFile::IsOpen() const { return handle_ != nullptr; }

PathKind InputFile::Kind() const {
  if (GetFileType(handle_) != FILE_TYPE_DISK) return PathKind::kDevice;
  BY_HANDLE_FILE_INFORMATION information{};
  if (!GetFileInformationByHandle(handle_, &information)) {
    LastErrorAsErrno();
    return PathKind::kMissing;
  }
  return (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? PathKind::kFolder : PathKind::kFile;
}

long long InputFile::Read(void* into, std::size_t size) {
  DWORD got = 0;
  if (ReadFile(handle_, into, static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30)), &got, nullptr)) return got;
  // The writer of a pipe has closed it: the end.
  if (GetLastError() == ERROR_BROKEN_PIPE || GetLastError() == ERROR_HANDLE_EOF) return 0;
  LastErrorAsErrno();
  return -1;
}

bool InputFile::WriteAll(const void* bytes, std::size_t size) {
  const char* data = static_cast<const char*>(bytes);
  while (size > 0) {
    DWORD put = 0;
    if (!WriteFile(handle_, data, static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30)), &put, nullptr)) {
      LastErrorAsErrno();
      return false;
    }
    data += put;
    size -= put;
  }
  return true;
}

int InputFile::Rewind() {
  LARGE_INTEGER start{};
  return SetFilePointerEx(handle_, start, nullptr, FILE_BEGIN) ? 0 : ErrnoFromWindowsError(GetLastError());
}

std::FILE* UnnamedTemporaryFile() {
  HANDLE handle = CreateUnnamedTemporary();
  return handle ? StreamOfHandle(handle) : nullptr;
}

}  // namespace quadrix

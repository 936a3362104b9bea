// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/windows_files.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cwchar>
#include <random>
#include <vector>

#include "system/path_names.h"

namespace quadrix {

// Turns Windows' results into the errno values, paths, locks and streams that the POSIX-style code
// above it expects. Error codes go through one table, on which LastErrorAsErrno and ErrnoForPath
// build; both depend on the code being fetched before another call replaces it. A folder's lock is
// a named mutex: FolderLockName derives the name from the open folder, and TakeFolderLock hands
// the caller a handle to release and close. Handles given to StreamOfHandle belong to it from then
// on.
int ErrnoFromWindowsError(unsigned long error) {
  switch (error) {
    case ERROR_SUCCESS: return 0;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_DELETE_PENDING: return ENOENT;
    case ERROR_INVALID_NAME: return EINVAL;
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
    case ERROR_CANNOT_MAKE: return EACCES;
    case ERROR_WRITE_PROTECT: return EROFS;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_BUSY:
    case ERROR_USER_MAPPED_FILE: return EBUSY;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    case ERROR_DIR_NOT_EMPTY: return ENOTEMPTY;
    case ERROR_DIRECTORY: return ENOTDIR;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_NOT_SAME_DEVICE: return EXDEV;
    case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return ENOMEM;
    case ERROR_TOO_MANY_OPEN_FILES: return EMFILE;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA: return EPIPE;
    case ERROR_INVALID_HANDLE: return EBADF;
    case ERROR_TOO_MANY_LINKS: return EMLINK;
    case ERROR_NOT_SUPPORTED:
    case ERROR_INVALID_FUNCTION: return EPERM;
    default: return EIO;
  }
}

int LastErrorAsErrno() {
  errno = ErrnoFromWindowsError(GetLastError());
  return errno;
}

int ErrnoForPath(unsigned long error, const std::wstring& path) {
  constexpr std::size_t kLongestName = 255;
  if (error == ERROR_PATH_NOT_FOUND || error == ERROR_FILE_NOT_FOUND || error == ERROR_INVALID_NAME ||
      error == ERROR_FILENAME_EXCED_RANGE) {
    std::size_t part = 0;
    for (const wchar_t c : path) {
      // Counts the units since the last separator: a name of 255 passes, and the 256th unit gives
      // ENAMETOOLONG.
      part = c == L'\\' || c == L'/' ? 0 : part + 1;
      if (part > kLongestName) return ENAMETOOLONG;
    }
  }
  return ErrnoFromWindowsError(error);
}

std::wstring EntryPath(const std::wstring& folder, const char* name) {
  std::wstring path = folder;
  // A root already ends in its separator: "C:\" and "x" give "C:\x", and "C:\out" gives
  // "C:\out\x".
  if (!path.empty() && path.back() != L'\\') path += L'\\';
  return path + PathFromUtf8(name).wstring();
}

std::string Utf8FromWide(const wchar_t* wide) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  // The size includes the terminating zero, so 1 means an empty name and 0 a failed conversion.
  // "nö" gives 4 and a string of 3 bytes.
  if (size <= 1) return {};
  std::string utf8(static_cast<std::size_t>(size - 1), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8.data(), size, nullptr, nullptr);
  return utf8;
}

std::wstring FinalPathOf(void* handle) {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD length = GetFinalPathNameByHandleW(handle, buffer.data(), static_cast<DWORD>(buffer.size()),
                                                   FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length == 0) return {};
    // On success the length leaves out the terminator and is below the buffer's size; otherwise it
    // is the size needed, and the loop tries again with that.
    if (length < buffer.size()) break;
    buffer.resize(length + 1);
  }
  std::wstring path(buffer.data());
  // Tested before the shorter prefix, which also matches: "\\?\UNC\server\share" has to become
  // "\\server\share", not "UNC\server\share".
  if (path.rfind(L"\\\\?\\UNC\\", 0) == 0) return L"\\\\" + path.substr(8);
  if (path.rfind(L"\\\\?\\", 0) == 0) return path.substr(4);
  return path;
}

std::wstring FolderLockName(void* folder) {
  BY_HANDLE_FILE_INFORMATION information{};
  if (!GetFileInformationByHandle(folder, &information)) return {};
  wchar_t name[64];
  // The numbers are padded to fixed widths, so two folders cannot run together into one name:
  // volume 1234abcd with file number 1 and 2 gives "1234abcd-0000000100000002". "Local\" limits
  // the name to the user's session.
  swprintf(name, 64, L"Local\\quadrix-folder-%08lx-%08lx%08lx", information.dwVolumeSerialNumber,
           information.nFileIndexHigh, information.nFileIndexLow);
  return name;
}

void* TakeFolderLock(void* folder, bool* held) {
  *held = false;
  const std::wstring name = FolderLockName(folder);
  if (name.empty()) return nullptr;
  // Opens the mutex if it already exists. Ownership is not asked for here, as that request is
  // ignored for an existing mutex; the wait below takes it, for the calling thread.
  HANDLE mutex = CreateMutexW(nullptr, FALSE, name.c_str());
  if (!mutex) return nullptr;
  // Abandoned: its holder ended without letting it go, as a killed run does.
  const DWORD waited = WaitForSingleObject(mutex, 0);
  if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) return mutex;
  *held = waited == WAIT_TIMEOUT;
  CloseHandle(mutex);
  return nullptr;
}

void* CreateUnnamedTemporary() {
  wchar_t folder[MAX_PATH + 1];
  const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
  // A length beyond the buffer means the path did not fit and the buffer holds nothing usable.
  if (length == 0 || length > MAX_PATH) {
    LastErrorAsErrno();
    return nullptr;
  }
  static std::minstd_rand generator(std::random_device{}());
  DWORD error = ERROR_SUCCESS;
  for (int attempt = 0; attempt < 100; ++attempt) {
    // The process number and a random one make a clash unlikely, and CREATE_NEW below detects one
    // if it happens.
    const std::wstring path = std::wstring(folder) + L"quadrix-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                              std::to_wstring(generator()) + L".tmp";
    // Delete-on-close needs the DELETE right, and the system then removes the file even if the
    // process is killed.
    HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle != INVALID_HANDLE_VALUE) return handle;
    error = GetLastError();
    // Taken, or (access denied) a file of that name that is being deleted:
    // another name.
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS && error != ERROR_ACCESS_DENIED) break;
  }
  // After 100 taken names this reports the last clash; any other error ended the loop at once.
  errno = ErrnoFromWindowsError(error);
  return nullptr;
}

std::FILE* StreamOfHandle(void* handle) {
  // From here on the descriptor owns the handle, so later failures close the descriptor and not
  // the handle.
  const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDWR | _O_BINARY);
  if (descriptor < 0) {
    CloseHandle(handle);
    errno = EMFILE;
    return nullptr;
  }
  std::FILE* file = _fdopen(descriptor, "w+b");
  if (!file) {
    // Kept across _close, which may set errno itself.
    const int error = errno;
    _close(descriptor);
    errno = error;
  }
  return file;
}

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/path_lookup.h"

#include <windows.h>

#include "system/devices.h"
#include "system/path_names.h"
#include "system/windows_files.h"

namespace quadrix {
namespace {

// The file or folder itself, links followed.
HANDLE OpenFollowed(const std::string& path) {
  // Asking only for attributes and sharing everything lets this open succeed while others are
  // using the file. The backup flag is needed for folders.
  return CreateFileW(PathFromUtf8(path.empty() ? "." : path).c_str(), FILE_READ_ATTRIBUTES,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                     FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

}  // namespace

PathKind KindOfPath(const std::string& path) {
  // Reserved names are settled before anything is opened.
  if (IsWindowsDeviceName(path)) return PathKind::kDevice;
  HANDLE handle = OpenFollowed(path);
  if (handle == INVALID_HANDLE_VALUE) return PathKind::kMissing;
  BY_HANDLE_FILE_INFORMATION information{};
  const bool disk = GetFileType(handle) == FILE_TYPE_DISK;
  // Only a disk handle has file information to ask for. A pipe or console is a device, and a disk
  // file whose information cannot be read counts as missing.
  const bool known = disk && GetFileInformationByHandle(handle, &information);
  CloseHandle(handle);
  if (!disk) return PathKind::kDevice;
  if (!known) return PathKind::kMissing;
  return (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? PathKind::kFolder : PathKind::kFile;
}

std::string ResolvedFileLink(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(PathFromUtf8(path).c_str());
  // The attributes are those of the link itself, so an ordinary file returns here with its path as
  // given.
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return path;
  // KindOfPath follows the link, so links to folders and dangling ones are left alone.
  if (KindOfPath(path) != PathKind::kFile) return path;
  const auto resolved = RealPath(path);
  return resolved ? *resolved : path;
}

std::optional<std::string> RealPath(const std::string& path) {
  HANDLE handle = OpenFollowed(path);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  const std::wstring final = FinalPathOf(handle);
  CloseHandle(handle);
  if (final.empty()) return std::nullopt;
  return Utf8FromWide(final.c_str());
}

int MakeFolder(const std::string& path) {
  const std::wstring wide = PathFromUtf8(path).wstring();
  // An existing folder is an error here, EEXIST; a name over 255 units gives ENAMETOOLONG.
  return CreateDirectoryW(wide.c_str(), nullptr) ? 0 : ErrnoForPath(GetLastError(), wide);
}

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/claimed_entry.h"

#include <windows.h>

#include <utility>

#include "system/current_user.h"
#include "system/windows_files.h"

namespace quadrix {

ClaimedEntry ClaimedEntry::Claim(const OpenFolder& folder, const char* name, EntryKind kind) {
  ClaimedEntry claimed;
  if ((kind != EntryKind::kFile && kind != EntryKind::kFolder) || !folder.IsOpen()) return claimed;
  const bool asFolder = kind == EntryKind::kFolder;
  const std::wstring path = EntryPath(folder.Path(), name);
  // Opened with the right to delete it, and without leave for others to.
  HANDLE handle = CreateFileW(path.c_str(), (asFolder ? FILE_LIST_DIRECTORY : GENERIC_READ) | DELETE | SYNCHRONIZE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | (asFolder ? 0 : FILE_SHARE_DELETE), nullptr,
                              OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return claimed;
  BY_HANDLE_FILE_INFORMATION information{};
  const bool known = GetFileInformationByHandle(handle, &information) && GetFileType(handle) == FILE_TYPE_DISK;
  const DWORD attributes = information.dwFileAttributes;
  const bool right = known && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0 &&
                     ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) == asFolder &&
                     OwnedByCurrentUser(std::filesystem::path(path));
  bool locked = false;
  if (right && asFolder) {
    bool held = false;
    claimed.lock_ = TakeFolderLock(handle, &held);
    locked = claimed.lock_ != nullptr;
  } else if (right) {
    OVERLAPPED place{};
    place.OffsetHigh = kInUseLockOffsetHigh;
    locked = LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &place) != 0;
  }
  if (!locked) {
    CloseHandle(handle);
    return claimed;
  }
  claimed.folder_ = &folder;
  claimed.name_ = name;
  claimed.kind_ = kind;
  if (asFolder) claimed.inside_ = OpenFolder(handle, path);
  else claimed.file_ = handle;
  return claimed;
}

ClaimedEntry::ClaimedEntry(ClaimedEntry&& other) noexcept
    : folder_(std::exchange(other.folder_, nullptr)),
      name_(std::move(other.name_)),
      kind_(std::exchange(other.kind_, EntryKind::kMissing)),
      inside_(std::move(other.inside_)),
      file_(std::exchange(other.file_, nullptr)),
      lock_(std::exchange(other.lock_, nullptr)) {}

ClaimedEntry::~ClaimedEntry() {
  if (file_) CloseHandle(file_);
  if (lock_) {
    ReleaseMutex(lock_);
    CloseHandle(lock_);
  }
}

bool ClaimedEntry::IsClaimed() const { return folder_ != nullptr; }

void ClaimedEntry::Remove() {
  if (!folder_) return;
  // Deleted through the handle that was checked, once it closes; a folder
  // with anything left in it is refused and stays.
  FILE_DISPOSITION_INFO disposition{};
  disposition.DeleteFile = TRUE;
  HANDLE handle = kind_ == EntryKind::kFolder ? inside_.Handle() : file_;
  SetFileInformationByHandle(handle, FileDispositionInfo, &disposition, sizeof disposition);
  inside_.Close();
  if (file_) CloseHandle(file_);
  file_ = nullptr;
  folder_ = nullptr;
}

}  // namespace quadrix

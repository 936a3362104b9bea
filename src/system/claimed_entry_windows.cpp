// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/claimed_entry.h"

#include <windows.h>

#include <utility>

#include "system/current_user.h"
#include "system/windows_files.h"

namespace quadrix {

// Opens the entry itself, checks it through the handle, and takes its lock: a mutex for a folder,
// a byte range for a file. A claim that fails at any step comes back with folder_ null, and
// Remove() then does nothing. Volume and file number are noted because a folder's handle cannot
// delete it, so Remove() has to open the folder a second time and recognise it. The OpenFolder
// passed in is kept by pointer and must outlive the claim.
ClaimedEntry ClaimedEntry::Claim(const OpenFolder& folder, const char* name, EntryKind kind) {
  ClaimedEntry claimed;
  if ((kind != EntryKind::kFile && kind != EntryKind::kFolder) || !folder.IsOpen()) return claimed;
  const bool asFolder = kind == EntryKind::kFolder;
  const std::wstring path = EntryPath(folder.Path(), name);
  // Opened without leave for others to delete it; a file with the right to
  // delete it itself (a folder's would keep it from being listed).
  HANDLE handle = CreateFileW(path.c_str(), asFolder ? FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES | SYNCHRONIZE
                                                     : GENERIC_READ | DELETE | SYNCHRONIZE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | (asFolder ? 0 : FILE_SHARE_DELETE), nullptr,
                              OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return claimed;
  BY_HANDLE_FILE_INFORMATION information{};
  const bool known = GetFileInformationByHandle(handle, &information) && GetFileType(handle) == FILE_TYPE_DISK;
  const DWORD attributes = information.dwFileAttributes;
  // A link was opened as itself, not followed, so its reparse attribute shows here and rules it
  // out.
  const bool right = known && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0 &&
                     ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) == asFolder &&
                     OwnedByCurrentUser(std::filesystem::path(path));
  bool locked = false;
  if (right && asFolder) {
    bool held = false;
    claimed.lock_ = TakeFolderLock(handle, &held);
    locked = claimed.lock_ != nullptr;
  } else if (right) {
    // One byte is locked, at kInUseLockOffsetHigh times 2^32, since the low half of the offset
    // stays 0. When another process holds it the call fails at once instead of waiting.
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
  claimed.volume_ = information.dwVolumeSerialNumber;
  // Two 32-bit halves make one number: high 1 and low 5 give 4294967301.
  claimed.index_ = (static_cast<unsigned long long>(information.nFileIndexHigh) << 32) | information.nFileIndexLow;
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
      lock_(std::exchange(other.lock_, nullptr)),
      volume_(other.volume_),
      index_(other.index_) {}

ClaimedEntry::~ClaimedEntry() {
  if (file_) CloseHandle(file_);
  // A mutex can be released only by the thread that took it, so a claimed folder must be destroyed
  // on the thread that claimed it.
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
  if (kind_ == EntryKind::kFolder) {
    // Opened again with the right to delete it, while the lock is still
    // held; only the folder that was checked.
    const std::wstring path = inside_.Path();
    // This handle does not share deletion, so while it is open the open below, which asks for
    // DELETE, would be refused.
    inside_.Close();
    HANDLE folder = CreateFileW(path.c_str(), DELETE | FILE_READ_ATTRIBUTES | SYNCHRONIZE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (folder != INVALID_HANDLE_VALUE) {
      BY_HANDLE_FILE_INFORMATION information{};
      // Between the close and the new open the name may have passed to another folder; if either
      // number differs, nothing is deleted.
      const bool same =
          GetFileInformationByHandle(folder, &information) && information.dwVolumeSerialNumber == volume_ &&
          ((static_cast<unsigned long long>(information.nFileIndexHigh) << 32) | information.nFileIndexLow) == index_;
      if (same) SetFileInformationByHandle(folder, FileDispositionInfo, &disposition, sizeof disposition);
      CloseHandle(folder);
    }
  } else {
    // The handle has had the DELETE right since Claim(), so the name is not looked up again.
    SetFileInformationByHandle(file_, FileDispositionInfo, &disposition, sizeof disposition);
  }
  if (file_) CloseHandle(file_);
  file_ = nullptr;
  // lock_ is left to the destructor, so a folder's mutex is still held after the removal.
  folder_ = nullptr;
}

}  // namespace quadrix

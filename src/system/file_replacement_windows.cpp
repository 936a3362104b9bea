// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/file_replacement.h"

#include <io.h>
#include <windows.h>

#include <cerrno>

#include "system/interrupts.h"
#include "system/windows_files.h"

namespace quadrix {
namespace {

constexpr int kNameAttempts = 100;
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

int LastError() { return ErrnoFromWindowsError(GetLastError()); }

}  // namespace

int FileReplacement::Open(const std::string& folderPath, std::string name) {
  folder_ = OpenFolder::AtPath(folderPath);
  if (!folder_.IsOpen()) return errno;
  name_ = std::move(name);
  return 0;
}

FileReplacement::~FileReplacement() { RemoveTemporary(); }

bool FileReplacement::TargetExists() const { return folder_.KindOf(name_.c_str()) != EntryKind::kMissing; }

int FileReplacement::WhyNotReplaceable() const {
  const std::wstring path = EntryPath(folder_.Path(), name_.c_str());
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return LastError();
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return EISDIR;
  if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) return EACCES;
  // What the commit's rename will need: the right to write and delete it,
  // which another program holding it open without leave to delete denies.
  HANDLE probe = CreateFileW(path.c_str(), FILE_WRITE_DATA | DELETE, kShareAll, nullptr, OPEN_EXISTING,
                             FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (probe == INVALID_HANDLE_VALUE) return LastError();
  CloseHandle(probe);
  return 0;
}

int FileReplacement::WhyFolderNotWritable() const { return folder_.WhyNotWritable(); }

void FileReplacement::TakeOverEarlierFile() {
  // The replacement gets the permissions its folder gives a new file:
  // Windows keeps no mode bits to copy, and no owner to give away.
}

std::FILE* FileReplacement::MakeTemporary(const NameMaker& names) {
  HANDLE handle = INVALID_HANDLE_VALUE;
  DWORD error = ERROR_FILE_EXISTS;
  std::wstring path;
  for (int attempt = 0; attempt < kNameAttempts && handle == INVALID_HANDLE_VALUE && error == ERROR_FILE_EXISTS;
       ++attempt) {
    std::string name = names();
    // Leave to delete it is given so that it can be renamed, and removed by
    // an interrupt's clean-up, while it is open.
    path = EntryPath(folder_.Path(), name.c_str());
    handle = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) temporary_ = std::move(name);
    else error = GetLastError();
  }
  if (handle == INVALID_HANDLE_VALUE) {
    errno = ErrnoForPath(error, path);
    return nullptr;
  }
  HANDLE held = CreateFileW(EntryPath(folder_.Path(), temporary_.c_str()).c_str(), GENERIC_READ, kShareAll, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  held_ = held == INVALID_HANDLE_VALUE ? nullptr : held;
  CloseOnInterrupt(handle);
  if (held_) CloseOnInterrupt(held_);
  std::FILE* file = StreamOfHandle(handle);
  if (!file) KeepOnInterrupt(handle);
  return file;
}

bool FileReplacement::MarkInUse() {
  if (!held_) return false;
  OVERLAPPED place{};
  place.OffsetHigh = kInUseLockOffsetHigh;
  return LockFileEx(held_, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &place) != 0;
}

bool FileReplacement::TemporaryGone() const {
  if (!held_) return false;
  FILE_STANDARD_INFO standard{};
  if (GetFileInformationByHandleEx(held_, FileStandardInfo, &standard, sizeof standard) && standard.DeletePending) {
    return true;
  }
  // Removed while open, it stays until closed, but cannot be opened again.
  HANDLE probe = CreateFileW(EntryPath(folder_.Path(), temporary_.c_str()).c_str(), FILE_READ_ATTRIBUTES, kShareAll,
                             nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (probe == INVALID_HANDLE_VALUE) return GetLastError() != ERROR_SHARING_VIOLATION;
  CloseHandle(probe);
  return false;
}

int FileReplacement::Complete(std::FILE* file) const {
  KeepOnInterrupt(reinterpret_cast<void*>(_get_osfhandle(_fileno(file))));
  return std::fclose(file) == 0 ? 0 : errno;
}

void FileReplacement::Abandon(std::FILE* file) const {
  KeepOnInterrupt(reinterpret_cast<void*>(_get_osfhandle(_fileno(file))));
  std::fclose(file);
}

int FileReplacement::KeepEarlier(const NameMaker& links, const NameMaker& aside) {
  const std::wstring target = EntryPath(folder_.Path(), name_.c_str());
  DWORD error = ERROR_ALREADY_EXISTS;
  for (int attempt = 0; attempt < kNameAttempts && (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS);
       ++attempt) {
    std::string kept = links();
    if (CreateHardLinkW(EntryPath(folder_.Path(), kept.c_str()).c_str(), target.c_str(), nullptr)) {
      kept_ = std::move(kept);
      keptAside_ = false;
      return 0;
    }
    error = GetLastError();
  }
  // No second link to be had (FAT, a file at its link limit): the earlier
  // file moves aside under a name nothing else has.
  error = ERROR_ALREADY_EXISTS;
  for (int attempt = 0; attempt < kNameAttempts && (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS);
       ++attempt) {
    std::string kept = aside();
    if (MoveFileExW(target.c_str(), EntryPath(folder_.Path(), kept.c_str()).c_str(), MOVEFILE_WRITE_THROUGH)) {
      kept_ = std::move(kept);
      keptAside_ = true;
      return 0;
    }
    error = GetLastError();
  }
  return ErrnoFromWindowsError(error);
}

int FileReplacement::Commit(const NameMaker& links, const NameMaker& aside) {
  replacedNothing_ = !TargetExists();
  kept_.clear();
  if (!replacedNothing_) {
    if (const int error = KeepEarlier(links, aside)) return error;  // nothing changed yet
  }
  const std::wstring target = EntryPath(folder_.Path(), name_.c_str());
  if (!MoveFileExW(EntryPath(folder_.Path(), temporary_.c_str()).c_str(), target.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const int error = LastError();
    const std::wstring kept = EntryPath(folder_.Path(), kept_.c_str());
    if (keptAside_) MoveFileExW(kept.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    else if (!kept_.empty()) DeleteFileW(kept.c_str());
    kept_.clear();
    return error;
  }
  committed_ = true;
  return 0;
}

void FileReplacement::Undo() {
  if (!committed_) return;
  const std::wstring target = EntryPath(folder_.Path(), name_.c_str());
  if (!kept_.empty()) {
    MoveFileExW(EntryPath(folder_.Path(), kept_.c_str()).c_str(), target.c_str(),
                MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  } else if (replacedNothing_) {
    DeleteFileW(target.c_str());
  }
  kept_.clear();
}

void FileReplacement::Release() {
  if (!kept_.empty()) DeleteFileW(EntryPath(folder_.Path(), kept_.c_str()).c_str());
  kept_.clear();
}

void FileReplacement::RemoveTemporary() {
  if (!committed_ && !temporary_.empty() && folder_.IsOpen()) folder_.RemoveFile(temporary_.c_str());
  temporary_.clear();
  LetGo();
}

void FileReplacement::LetGo() {
  KeepOnInterrupt(held_);
  if (held_) CloseHandle(held_);
  held_ = nullptr;
}

}  // namespace quadrix

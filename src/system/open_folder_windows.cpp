// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/open_folder.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "system/current_user.h"
#include "system/devices.h"
#include "system/path_names.h"
#include "system/windows_files.h"

namespace quadrix {
namespace {

// Held without leave to delete: nothing renames or removes the folder
// while it is open.
HANDLE OpenFolderHandle(const std::wstring& path) {
  // FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileW open a folder at all. It opens plain files
  // too, so the caller has to check what it got. Links are followed, since
  // FILE_FLAG_OPEN_REPARSE_POINT is not given.
  return CreateFileW(path.c_str(), FILE_LIST_DIRECTORY | FILE_TRAVERSE | FILE_READ_ATTRIBUTES | SYNCHRONIZE,
                     FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// Stops at three characters so that a drive's root keeps its separator: "C:\out\" becomes
// "C:\out", but "C:\" stays, as "C:" alone would mean the current folder on that drive.
std::wstring WithoutTrailingSeparator(std::wstring path) {
  while (path.size() > 3 && (path.back() == L'\\' || path.back() == L'/')) path.pop_back();
  return path;
}

}  // namespace

OpenFolder::~OpenFolder() { Close(); }

// The source is left with null handles, so its destructor closes nothing and each handle has one
// owner.
OpenFolder::OpenFolder(OpenFolder&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)),
      path_(std::move(other.path_)),
      lock_(std::exchange(other.lock_, nullptr)) {}

OpenFolder& OpenFolder::operator=(OpenFolder&& other) noexcept {
  // Assigning an object to itself must not reach Close, which would drop the very handles about to
  // be kept.
  if (this != &other) {
    Close();
    handle_ = std::exchange(other.handle_, nullptr);
    path_ = std::move(other.path_);
    lock_ = std::exchange(other.lock_, nullptr);
  }
  return *this;
}

// Failure gives a folder that is not open, with the reason in errno. The methods that work on
// entries join names to path_ rather than using the handle; the open handle is what keeps that
// path pointing at the same folder.
OpenFolder OpenFolder::AtPath(const std::string& path) {
  const std::wstring given = PathFromUtf8(path.empty() ? "." : path).wstring();
  wchar_t full[32768];
  // Made absolute here, so that a later change of the working directory does not matter. When the
  // buffer is too small the call returns the size it needs, hence the second half of the test
  // below.
  const DWORD length = GetFullPathNameW(given.c_str(), 32768, full, nullptr);
  if (length == 0 || length >= 32768) {
    LastErrorAsErrno();
    return OpenFolder();
  }
  HANDLE handle = OpenFolderHandle(full);
  if (handle == INVALID_HANDLE_VALUE) {
    errno = ErrnoForPath(GetLastError(), full);
    return OpenFolder();
  }
  BY_HANDLE_FILE_INFORMATION information{};
  // The open also succeeds on a plain file, so only the attributes tell whether this is a folder.
  if (!GetFileInformationByHandle(handle, &information) ||
      (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    CloseHandle(handle);
    errno = ENOTDIR;
    return OpenFolder();
  }
  // Links resolved, as on POSIX.
  std::wstring resolved = FinalPathOf(handle);
  // If the resolved path cannot be had, the absolute but unresolved one serves instead.
  return OpenFolder(handle, WithoutTrailingSeparator(resolved.empty() ? std::wstring(full) : resolved));
}

// Opens a direct subfolder and refuses links, unlike AtPath, which follows them. Failure gives a
// folder that is not open, with errno set.
OpenFolder OpenFolder::Inside(const char* name) const {
  if (!handle_) {
    errno = EBADF;
    return OpenFolder();
  }
  const std::wstring path = EntryPath(path_, name);
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    LastErrorAsErrno();
    return OpenFolder();
  }
  // Tested before the folder attribute, because a link to a folder carries both and would
  // otherwise pass as a plain folder. GetFileAttributesW describes the link itself, not its
  // target.
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    errno = ELOOP;  // not through a link
    return OpenFolder();
  }
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    errno = ENOTDIR;
    return OpenFolder();
  }
  HANDLE handle = OpenFolderHandle(path);
  if (handle == INVALID_HANDLE_VALUE) {
    LastErrorAsErrno();
    return OpenFolder();
  }
  return OpenFolder(handle, path);
}

bool OpenFolder::IsOpen() const { return handle_ != nullptr; }

// May be called again at no cost: both handles are null afterwards. The lock's mutex is released
// before its handle is closed, since closing alone does not give up ownership.
void OpenFolder::Close() noexcept {
  if (lock_) {
    ReleaseMutex(lock_);  // fails harmlessly on a thread that does not own it
    CloseHandle(lock_);
  }
  if (handle_) CloseHandle(handle_);
  lock_ = nullptr;
  handle_ = nullptr;
}

EntryKind OpenFolder::KindOf(const char* name) const {
  if (!handle_) return EntryKind::kMissing;
  const DWORD attributes = GetFileAttributesW(EntryPath(path_, name).c_str());
  // Whatever keeps the attributes from being read, even denied access, counts as missing.
  if (attributes == INVALID_FILE_ATTRIBUTES) return EntryKind::kMissing;
  // Links and reserved device names are sorted out first, so a link to a folder is kOther and
  // never kFolder.
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 || IsWindowsDeviceName(name)) return EntryKind::kOther;
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return EntryKind::kFolder;
  return EntryKind::kFile;
}

// Calls back once for each entry with its UTF-8 name, which is valid only during the call. Returns
// 0 or an errno value.
int OpenFolder::List(const std::function<void(const char*)>& each) const {
  if (!handle_) return EBADF;
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileExW(EntryPath(path_, "*").c_str(), FindExInfoBasic, &found, FindExSearchNameMatch,
                                   nullptr, 0);
  // A search that matches nothing, as in the root of an empty drive, is an empty list and not an
  // error.
  if (search == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND ? 0 : LastErrorAsErrno();
  do {
    const std::wstring_view name = found.cFileName;
    if (name != L"." && name != L"..") each(Utf8FromWide(found.cFileName).c_str());
  } while (FindNextFileW(search, &found));
  // Read before FindClose, which could replace the value. The loop also ends on a real failure,
  // and only ERROR_NO_MORE_FILES means the list is complete.
  const DWORD error = GetLastError();
  FindClose(search);
  return error == ERROR_NO_MORE_FILES ? 0 : ErrnoFromWindowsError(error);
}

int OpenFolder::RemoveFile(const char* name) const noexcept {
  if (!handle_) return EBADF;
  return DeleteFileW(EntryPath(path_, name).c_str()) ? 0 : ErrnoFromWindowsError(GetLastError());
}

int OpenFolder::RemoveFolder(const char* name) const noexcept {
  if (!handle_) return EBADF;
  // Only an empty folder can be removed; one with entries gives ENOTEMPTY.
  return RemoveDirectoryW(EntryPath(path_, name).c_str()) ? 0 : ErrnoFromWindowsError(GetLastError());
}

int OpenFolder::MakePrivateFolder(const char* name) const {
  if (!handle_) return EBADF;
  // The folder's permissions come from the one it is in: Windows has no
  // umask, and a user's folders are that user's.
  const std::wstring path = EntryPath(path_, name);
  return CreateDirectoryW(path.c_str(), nullptr) ? 0 : ErrnoForPath(GetLastError(), path);
}

int OpenFolder::Move(const char* name, const OpenFolder& to, const char* toName) const {
  if (!handle_ || !to.handle_) return EBADF;
  // An existing file at the target is replaced. Copying is not allowed, so a move to another
  // volume fails with EXDEV, and write-through delays the return until the move is on the disk.
  const BOOL moved = MoveFileExW(EntryPath(path_, name).c_str(), EntryPath(to.path_, toName).c_str(),
                                 MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  return moved ? 0 : ErrnoFromWindowsError(GetLastError());
}

int OpenFolder::WriteNewFile(const char* name, std::string_view bytes) const {
  if (!handle_) return EBADF;
  const std::wstring path = EntryPath(path_, name);
  // CREATE_NEW makes the existence check and the creation one step: a name already taken gives
  // EEXIST and its file is left untouched.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return ErrnoForPath(GetLastError(), path);
  int error = 0;
  for (std::size_t done = 0; error == 0 && done < bytes.size();) {
    // WriteFile takes a 32-bit count, so large data goes in pieces of at most 1 GiB: 2.5 GiB is
    // written as 1, 1 and 0.5. Empty data skips the loop and leaves an empty file.
    const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
    DWORD put = 0;
    if (!WriteFile(file, bytes.data() + done, piece, &put, nullptr)) error = ErrnoFromWindowsError(GetLastError());
    done += put;
  }
  // A failed close is reported too, but does not hide an earlier write error.
  if (!CloseHandle(file) && error == 0) error = ErrnoFromWindowsError(GetLastError());
  return error;
}

bool OpenFolder::OwnedByCurrentUser() const {
  // The full qualification is needed because this method's own name hides the free function.
  return handle_ && ::quadrix::OwnedByCurrentUser(std::filesystem::path(path_));
}

int OpenFolder::WhyGone() const {
  if (!handle_) return EBADF;
  FILE_STANDARD_INFO standard{};
  // A folder marked for deletion exists until its last handle closes, and this handle is one of
  // them, so the mark is looked at before the path.
  if (GetFileInformationByHandleEx(handle_, FileStandardInfo, &standard, sizeof standard) && standard.DeletePending) {
    return ENOENT;
  }
  return GetFileAttributesW(path_.c_str()) == INVALID_FILE_ATTRIBUTES ? ENOENT : 0;
}

int OpenFolder::WhyNotWritable() const {
  // Windows tells only by trying (its permissions are lists of rules): a
  // folder this user may not write to is reported by the first file made
  // in it.
  if (!handle_) return EBADF;
  return GetFileAttributesW(path_.c_str()) == INVALID_FILE_ATTRIBUTES ? ErrnoFromWindowsError(GetLastError()) : 0;
}

}  // namespace quadrix

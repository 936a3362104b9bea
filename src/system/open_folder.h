// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A folder opened once and from then on used only through what was opened:
// whatever is renamed, removed or planted under its name meanwhile, every
// file made, renamed or removed through it is in the folder that was opened.
// Opening does not follow a link in the last part of the name (one in the
// path before it is resolved first, so that "out/" may be a link to the
// folder the user means).
//
// On POSIX that is a descriptor and the *at() calls. Windows names files by
// their paths only; there the folder is held open without leave to delete
// it, so that nothing can rename or remove it while it is open, and its
// full path keeps naming it. The same holds the other way round: a folder
// this program has open cannot be removed until it is closed (Close()).

#include <functional>
#include <string>
#include <string_view>

namespace quadrix {

// What stands at a name in a folder; a link is not followed (kOther).
enum class EntryKind { kMissing, kFile, kFolder, kOther };

class OpenFolder {
 public:
  OpenFolder() = default;
  ~OpenFolder();
  OpenFolder(OpenFolder&& other) noexcept;
  OpenFolder& operator=(OpenFolder&& other) noexcept;
  OpenFolder(const OpenFolder&) = delete;
  OpenFolder& operator=(const OpenFolder&) = delete;

  // The folder at this path ("" is the current one); sets errno and is not
  // open when it cannot be opened.
  static OpenFolder AtPath(const std::string& path);
  // A folder inside this one, not through a link.
  OpenFolder Inside(const char* name) const;

  bool IsOpen() const;
  // Closes it before it is removed (no-op when not open); async-signal-safe.
  void Close() noexcept;

  EntryKind KindOf(const char* name) const;
  // Calls `each` with every entry's name ("." and ".." left out); 0 or the
  // errno value of the failure to list.
  int List(const std::function<void(const char*)>& each) const;

  // Each of these answers 0 or the errno value of its failure. The two
  // removals are async-signal-safe on POSIX (a signal handler calls them).
  int RemoveFile(const char* name) const noexcept;
  // Only an empty folder is removed (ENOTEMPTY else).
  int RemoveFolder(const char* name) const noexcept;
  // A new folder only this user may enter (EEXIST when the name is taken).
  int MakePrivateFolder(const char* name) const;
  // Renames the entry `name` to `toName` in the folder `to` (a file there
  // is replaced).
  int Move(const char* name, const OpenFolder& to, const char* toName) const;
  // A new file (EEXIST when the name is taken) holding these bytes.
  int WriteNewFile(const char* name, std::string_view bytes) const;

  // Whether the folder itself belongs to the user this program runs as.
  bool OwnedByCurrentUser() const;
  // 0 while the folder is still there, ENOENT once it was removed from
  // outside, or the errno value of the failure to tell.
  int WhyGone() const;
  // Whether files can be made and renamed in it: 0, else the errno value.
  int WhyNotWritable() const;

#ifdef _WIN32
  // Its full path, without a trailing separator; for the system layer's
  // Windows sources.
  const std::wstring& Path() const { return path_; }
  void* Handle() const { return handle_; }
  // The lock of folder_lock.h, held as long as the folder is open.
  void KeepLock(void* lock) const { lock_ = lock; }
#else
  int Descriptor() const { return descriptor_; }
#endif

 private:
#ifdef _WIN32
  OpenFolder(void* handle, std::wstring path) : handle_(handle), path_(std::move(path)) {}
  void* handle_ = nullptr;
  std::wstring path_;
  mutable void* lock_ = nullptr;
#else
  explicit OpenFolder(int descriptor) : descriptor_(descriptor) {}
  int descriptor_ = -1;
#endif
  friend class ClaimedEntry;
};

}  // namespace quadrix

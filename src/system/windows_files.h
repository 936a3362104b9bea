// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Helpers of the Windows sources of this layer (included by *_windows.cpp
// only): Windows' error codes as errno values, and wide paths.

#include <cstdio>
#include <string>

namespace quadrix {

// The errno value for a Windows error code (EIO for one without a match).
int ErrnoFromWindowsError(unsigned long error);
// GetLastError() as an errno value, also stored in errno.
int LastErrorAsErrno();
// The errno value for a failure on this path: ENAMETOOLONG when a part of it
// is longer than a name may be (255 UTF-16 units), which Windows (and wine)
// report as a path not found or an invalid name; else ErrnoFromWindowsError.
int ErrnoForPath(unsigned long error, const std::wstring& path);
// The wide path of an entry of a folder given by its wide path.
std::wstring EntryPath(const std::wstring& folder, const char* name);
// A wide name in UTF-8.
std::string Utf8FromWide(const wchar_t* wide);
// The full path of an open handle, without the "\\?\" prefix; "" when it
// cannot be had.
std::wstring FinalPathOf(void* handle);
// Where the byte lies, far beyond any file's data, that is locked to mark a file as in
// use: Windows' locks are mandatory, so a lock on the data would stop the
// program's own writes.
inline constexpr unsigned long kInUseLockOffsetHigh = 0x7FFFFFFF;
// The name of the mutex that stands for a folder's lock (folder_lock.h):
// made of the volume and file number of the open folder, so that every
// path to it finds the same; "" when they cannot be read.
std::wstring FolderLockName(void* folder);
// Takes that mutex without waiting: its handle, or null when another
// process holds it (or it cannot be made).
void* TakeFolderLock(void* folder, bool* held);
// An unnamed temporary file in the user's folder for temporaries, open for
// reading and writing, deleted when its last handle closes; null (errno
// set) when none can be made.
void* CreateUnnamedTemporary();
// A stream open for reading and writing (binary) on a file's handle, which
// it then owns; null, with the handle closed and errno set, on failure.
std::FILE* StreamOfHandle(void* handle);

}  // namespace quadrix

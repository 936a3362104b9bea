// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A file read from its start, piece by piece, and read again: a key script.
// An unnamed temporary takes a copy of what cannot be read twice (a pipe).

#include <cstddef>
#include <cstdio>
#include <string>

#include "system/path_lookup.h"

namespace quadrix {

class InputFile {
 public:
  // The file at the path, open for reading; not open, errno set, when it
  // cannot be opened.
  static InputFile Open(const std::string& path);
  // An unnamed temporary file, open for reading and writing, gone when it
  // is closed; not open, errno set, when none can be made.
  static InputFile Temporary();
  InputFile() = default;
  InputFile(InputFile&& other) noexcept;
  InputFile& operator=(InputFile&& other) noexcept;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  ~InputFile();

  bool IsOpen() const;
  // kFile, kFolder or kDevice (anything else); kMissing with errno set
  // when it cannot be told.
  PathKind Kind() const;
  // Up to `size` bytes: the count, 0 at the end, -1 with errno set.
  long long Read(void* into, std::size_t size);
  // All the bytes, or false with errno set.
  bool WriteAll(const void* bytes, std::size_t size);
  // Back to the start: 0 or the errno value.
  int Rewind();

 private:
#ifdef _WIN32
  explicit InputFile(void* handle) : handle_(handle) {}
  void* handle_ = nullptr;
#else
  explicit InputFile(int descriptor) : descriptor_(descriptor) {}
  int descriptor_ = -1;
#endif
};

// An unnamed temporary file as a stream open for reading and writing,
// gone when it is closed; null with errno set when none can be made. On
// Windows it lies in the user's folder for temporary files (the C library's
// tmpfile() writes to the drive's root).
std::FILE* UnnamedTemporaryFile();

}  // namespace quadrix

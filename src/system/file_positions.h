// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// 64-bit positions in a stream (Windows' long is 32 bits).

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace quadrix {

// Moves the position (SEEK_SET, SEEK_CUR, SEEK_END): the new one, or -1
// with errno set.
std::int64_t SeekStream(std::FILE* file, std::int64_t offset, int whence);
// Reads bytes at an offset without moving the position; the stream must be
// flushed. The count, 0 at the end, or -1 with errno set.
std::int64_t ReadStreamAt(std::FILE* file, std::int64_t offset, char* bytes, std::size_t size);

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The names of a trace's files: the number of the key read, at least six
// digits with leading zeros, and ".json" or ".png" (000001.json). One
// format for the run that writes them, the signal handler that removes
// them and the later run that cleans up after a killed one.

#include <cstddef>
#include <string>
#include <string_view>

namespace quadrix {

inline constexpr int kTraceNumberDigits = 6;
inline constexpr const char* kTraceJson = ".json";
inline constexpr const char* kTracePng = ".png";
// The longest name, with its terminating zero: room for any int.
inline constexpr std::size_t kTraceNameRoom = 16;

// Writes the name into `out` (kTraceNameRoom bytes); allocates nothing and
// is safe in a signal handler.
void FormatTraceName(char* out, int number, const char* extension);
std::string TraceName(int number, const char* extension);

// Whether an entry's name is a trace file's.
bool IsTraceFileName(std::string_view entry);

}  // namespace quadrix

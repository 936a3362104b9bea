// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Paths as the program takes them from the command line and shows them: in
// UTF-8, whatever the system's own code page. On Windows a folder is
// separated by "\" as well as "/", a drive ("C:") starts a path, and two
// names that differ only in case name one file.

#include <filesystem>
#include <string>
#include <string_view>

namespace quadrix {

enum class PathRules { kPosix, kWindows };
#ifdef _WIN32
inline constexpr PathRules kHostPathRules = PathRules::kWindows;
#else
inline constexpr PathRules kHostPathRules = PathRules::kPosix;
#endif

// A UTF-8 path as the system's path type, and back (on Windows through the
// wide names, never the ANSI code page).
std::filesystem::path PathFromUtf8(std::string_view utf8);
std::string Utf8FromPath(const std::filesystem::path& path);

// The folder part of a path and its last part: "out/x.json" is "out" and
// "x.json", "x.json" is "" and "x.json", "/x" is "/" and "x"; with the
// Windows rules "out\\x.json" is "out" and "x.json", "C:x" is "C:" and "x",
// "C:\\x" is "C:\\" and "x". Trailing separators are no part of the name.
struct FolderAndName {
  std::string folder;
  std::string name;
  bool operator==(const FolderAndName&) const = default;
};
FolderAndName SplitFolderAndName(std::string_view path, PathRules rules = kHostPathRules);

// Whether two resolved paths (UTF-8) name one file as this system compares
// names: byte for byte on POSIX, without regard to case on Windows.
bool SamePathName(std::string_view a, std::string_view b);
// Whether `path` lies inside `folder` (both resolved, UTF-8), compared the
// same way.
bool PathInside(std::string_view path, std::string_view folder);

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a path given on the command line stands for, as opening it would
// find it (links followed).

#include <optional>
#include <string>

namespace quadrix {

enum class PathKind { kMissing, kFile, kFolder, kDevice };

// A device is anything else that can be opened: /dev/null, a pipe, a
// terminal; on Windows NUL, CON and the other reserved names.
PathKind KindOfPath(const std::string& path);
// The path of the file a link to a regular file points to; any other path
// as it is (a replaced output is the file, not the link).
std::string ResolvedFileLink(const std::string& path);
// The path absolute, without links, "." or ".." (UTF-8), when it exists.
std::optional<std::string> RealPath(const std::string& path);
// Makes the folder (not the folders above it): 0 or the errno value.
int MakeFolder(const std::string& path);

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The file the running program was started from, so that what is installed
// beside it (the driver directory DRV) is found wherever it was put.

#include <filesystem>
#include <optional>

namespace quadrix {

// The program's own file, or nothing when the system does not tell. Under
// node (the browser build's launcher) it is the script node was given, not
// node itself.
std::optional<std::filesystem::path> ProgramFile();

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Ctrl+F5 in the window: a PNG of the screen in the current directory.

#include <filesystem>
#include <optional>

#include "platform/pc.h"

namespace quadrix {

// The first of quadrix-0001.png … quadrix-9999.png in `directory` that does
// not exist yet; none when all are taken.
std::optional<std::filesystem::path> NextScreenshotPath(const std::filesystem::path& directory);

// Writes what the screen shows as the headless PNG output does, and reports
// the file's path (or the failure) on stderr.
void SaveScreenshot(const Pc& pc, const std::filesystem::path& directory);

}  // namespace quadrix

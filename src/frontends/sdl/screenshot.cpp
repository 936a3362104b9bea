// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/sdl/screenshot.h"

#include <cstdio>
#include <iostream>
#include <system_error>

#include "frontends/common/pending_output.h"
#include "render/screen_picture.h"

namespace quadrix {

// Saves the PC's screen as a PNG under the lowest free number and reports the result on stderr.
// The search starts at 1 each time, so gaps are filled: with 0001 and 0003 present, 0002 is next.
// Links are not followed, so a dangling link counts as taken.
std::optional<std::filesystem::path> NextScreenshotPath(const std::filesystem::path& directory) {
  for (int number = 1; number <= 9999; ++number) {
    char name[32];
    std::snprintf(name, sizeof name, "quadrix-%04d.png", number);
    const std::filesystem::path path = directory / name;
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) return path;
  }
  return std::nullopt;
}

void SaveScreenshot(const Pc& pc, const std::filesystem::path& directory) {
  const std::optional<std::filesystem::path> path = NextScreenshotPath(directory);
  if (!path) {
    std::cerr << "quadrix: kein Bildschirmfoto: quadrix-0001.png bis quadrix-9999.png gibt es schon\n";
    return;
  }
  std::string png;
  std::string error = EncodeScreenPng(pc, png);
  // Nothing is written unless the encoding succeeded; error then carries the message of whichever
  // step failed.
  if (error.empty()) error = PendingOutput::WriteFile(path->string(), png);
  if (error.empty()) {
    std::cerr << "quadrix: Bildschirmfoto " << path->string() << "\n";
  } else {
    std::cerr << "quadrix: kein Bildschirmfoto: " << error << "\n";
  }
}

}  // namespace quadrix

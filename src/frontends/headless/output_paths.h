// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The paths of a headless run, compared as the file system resolves them
// (links followed, "." and ".." gone), so that two outputs cannot land on
// one file and no output lies where the trace directory replaces files.

#include <optional>
#include <string>

#include "frontends/headless/headless_options.h"

namespace quadrix {

// The message (one line, without "quadrix: ") when two of the run's files
// are one (the key file included: an output would replace it), or a file
// lies in the trace directory; else nullopt. Devices and pipes are not
// replaced and may take several outputs.
[[nodiscard]] std::optional<std::string> ClashingPaths(const HeadlessOptions& options);

// The absolute path a file name stands for: the file a link leads to, or
// for a name not there yet its resolved folder and the name.
std::string ResolvedPath(const std::string& path);

}  // namespace quadrix

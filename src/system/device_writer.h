// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing an output's bytes to a device or a pipe (/dev/stdout, /dev/null;
// see devices.h), which is written to as it is, never replaced.

#include <cstdio>
#include <string>

namespace quadrix {

// Whether this process may write to the device: 0, else the errno value.
[[nodiscard]] int WhyNotWritable(const std::string& device);

// Copies the bytes of `from`, from its start, to the device; 0 or the
// errno value of the first failure.
[[nodiscard]] int CopyToDevice(std::FILE* from, const std::string& device);

}  // namespace quadrix

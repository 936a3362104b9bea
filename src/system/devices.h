// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Devices among the outputs: a device (/dev/null, /dev/stdout, a pipe; NUL
// or CON on Windows) is written to as it is, never replaced by a finished
// temporary, and two outputs naming one device do not clash.

#include <string_view>

namespace quadrix {

// Whether the path (UTF-8) names a device rather than a file or folder that
// is, or could be, there.
bool IsDevice(std::string_view path);

// Windows' reserved device names in a path's last part, in any case and
// with any extension ("nul", "NUL.json", "C:\\out\\con.txt", "COM1"), and
// paths in the device space ("\\\\.\\NUL").
bool IsWindowsDeviceName(std::string_view path);

}  // namespace quadrix

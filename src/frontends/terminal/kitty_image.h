// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture for kitty's graphics protocol: a PNG with the 16 PC colours as
// its palette (a plot is some kilobytes, where raw RGB would be megabytes),
// sent in base64 chunks, placed over the given cells without moving the
// cursor, and with replies switched off.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quadrix {

// width × height colour numbers (0-15), row by row, shown over columns ×
// rows cells from the cursor; keys (such as "i=2,z=1,") are added to the
// command.
void AppendKittyImage(const std::vector<std::uint8_t>& colours, int width, int height, int columns, int rows,
                      std::string& out, std::string_view keys = "");

}  // namespace quadrix

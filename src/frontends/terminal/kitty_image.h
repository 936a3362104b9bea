// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// kitty's graphics protocol, every escape of it the front-end sends: a
// picture as a PNG with the 16 PC colours as its palette (a plot is some
// kilobytes, where raw RGB would be megabytes), sent in base64 chunks,
// placed over the given cells without moving the cursor, and with replies
// switched off; and the deletion of one picture or of all.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quadrix {

// Which picture a command is about, and where it lies among the others:
// number 0 lets the terminal choose one; a higher z lies above.
struct KittyLayer {
  int id = 0;
  int z = 0;
};

// width × height colour numbers (0-15), row by row, shown over columns ×
// rows cells from the cursor.
void AppendKittyImage(const std::vector<std::uint8_t>& colours, int width, int height, int columns, int rows,
                      std::string& out, KittyLayer layer = {});

// Deletes the picture of that number, quietly.
void AppendKittyDelete(int id, std::string& out);
// Deletes every picture, with its data.
std::string_view KittyDeleteAll();

}  // namespace quadrix

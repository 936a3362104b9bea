// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A sixel picture sent to its place in the terminal: the whole picture at
// the top left of its area, or, over the one sent before at the same place,
// only the pixels that changed, from the top left of a cell (where the
// cursor can go).

#include <cstdint>
#include <string>
#include <vector>

#include "frontends/terminal/picture_placement.h"

namespace quadrix {

class SixelSender {
 public:
  // The colours of the placement's size; before, when not null, is the
  // picture last sent at the same placement, in cells of the given size.
  void Send(const std::vector<std::uint8_t>& colours, const PicturePlacement& placement, CellPixels cell,
            const std::vector<std::uint8_t>* before, std::string& out) const;
};

}  // namespace quadrix

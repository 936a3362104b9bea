// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A sixel picture sent to its place in the terminal: the whole picture at
// the top left of its area, or, over the one sent before at the same place,
// only the pixels that changed, from the top left of a cell (where the
// cursor can go).
//
// mlterm erases the cells a sixel covers before drawing it, so there the
// pixels an update leaves transparent would go black: it is sent opaque,
// its rectangle in whole cells painted all over, or as the whole picture
// where that rectangle is more than half of it.

#include <cstdint>
#include <string>
#include <vector>

#include "frontends/terminal/picture_placement.h"

namespace quadrix {

class SixelSender {
 public:
  explicit SixelSender(bool opaqueUpdates = false) : opaqueUpdates_(opaqueUpdates) {}

  // The colours of the placement's size; before, when not null, is the
  // picture last sent at the same placement, in cells of the given size.
  void Send(const std::vector<std::uint8_t>& colours, const PicturePlacement& placement, CellPixels cell,
            const std::vector<std::uint8_t>* before, std::string& out) const;

 private:
  bool opaqueUpdates_;
};

}  // namespace quadrix

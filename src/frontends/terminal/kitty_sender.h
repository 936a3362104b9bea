// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A kitty picture sent to its place in the terminal: a whole picture, or,
// over the last whole one at the same place, a patch that covers all that
// differs from it, as long as that is the cheaper of the two.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/terminal/picture_placement.h"

namespace quadrix {

class KittySender {
 public:
  // The colours of the placement's size; samePlace when the picture sent
  // last had this placement and size.
  void Send(const std::vector<std::uint8_t>& colours, const PicturePlacement& placement, bool samePlace,
            std::string& out);
  // Removes the pictures kitty keeps apart from its cells.
  static std::string_view ClearSequence();

 private:
  // The part that changed as a patch over the last whole picture; false
  // when a whole picture is due instead.
  bool AppendPatch(const std::vector<std::uint8_t>& colours, const PicturePlacement& placement, std::string& out);
  std::vector<std::uint8_t> whole_;  // the last whole picture, under its patch
};

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The caption of a plotted formula, written at every point but drawn only
// when the screen no longer shows it.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/graphics_screen.h"

namespace quadrix {

// Writes a caption that is written again and again at the same place, as the
// formulas do at every point. After each drawing it remembers the box around
// the caption as it then stood; while the screen still shows exactly that box,
// the caption's pixels all have its colour already and writing it again would
// change nothing, so the text is left out. One stamp serves one caption on
// one open screen.
class CaptionStamp {
 public:
  // Call with the caption's colour and font set.
  void Write(GraphicsScreen& g, std::int16_t x, std::int16_t y, std::string_view text);

 private:
  bool StillShown(const GraphicsScreen& g) const;
  void Remember(const GraphicsScreen& g);

  std::string_view text_;
  std::int16_t x_ = 0;
  std::int16_t y_ = 0;
  int colour_ = -1;
  int top_ = 0;
  int left_ = 0;
  std::size_t width_ = 0;
  std::vector<std::uint8_t> box_;  // the caption's box as it stood; empty: nothing remembered
  std::uint64_t checkedAt_ = 0;    // the screen's generation when the box last matched
};

}  // namespace quadrix

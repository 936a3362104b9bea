// SPDX-License-Identifier: GPL-3.0-or-later
#include "graphics/caption_stamp.h"

#include <algorithm>
#include <cstring>

namespace quadrix {

void CaptionStamp::Write(GraphicsScreen& g, std::int16_t x, std::int16_t y, std::string_view text) {
  const bool same = text == text_ && x == x_ && y == y_ && g.Color() == colour_;
  // The screen's generation grows with every change of the picture: while it
  // stands still, so does the caption. After a change elsewhere, the box says.
  if (same && !box_.empty() && g.Generation() == checkedAt_) return;
  if (same && StillShown(g)) {
    checkedAt_ = g.Generation();
    return;
  }
  text_ = text;
  x_ = x;
  y_ = y;
  colour_ = g.Color();
  g.OutTextXY(x, y, text);
  Remember(g);
  checkedAt_ = g.Generation();
}

// The text's top lies on row y and nothing of it above (the service's
// alignment), so the box around the pixels of the caption's colour from row y
// down holds every pixel the text drew.
void CaptionStamp::Remember(const GraphicsScreen& g) {
  box_.clear();
  constexpr int kWidth = GraphicsScreen::kWidth;
  int top = GraphicsScreen::kHeight, bottom = -1, left = kWidth, right = -1;
  for (int row = std::max<int>(y_, 0); row < GraphicsScreen::kHeight; ++row) {
    const std::uint8_t* pixels = &g.Pixels()[row * kWidth];
    for (int column = 0; column < kWidth; ++column) {
      if (pixels[column] != colour_) continue;
      top = std::min(top, row);
      bottom = row;
      left = std::min(left, column);
      right = std::max(right, column);
    }
  }
  if (bottom < 0) return;  // nothing to remember: the text lies off the screen
  top_ = top;
  left_ = left;
  width_ = right - left + 1;
  for (int row = top; row <= bottom; ++row) {
    const std::uint8_t* from = &g.Pixels()[row * kWidth + left];
    box_.insert(box_.end(), from, from + width_);
  }
}

bool CaptionStamp::StillShown(const GraphicsScreen& g) const {
  if (box_.empty()) return false;
  const std::uint8_t* remembered = box_.data();
  const std::uint8_t* shown = &g.Pixels()[top_ * GraphicsScreen::kWidth + left_];
  for (std::size_t at = 0; at < box_.size(); at += width_, shown += GraphicsScreen::kWidth) {
    if (std::memcmp(shown, remembered + at, width_) != 0) return false;
  }
  return true;
}

}  // namespace quadrix

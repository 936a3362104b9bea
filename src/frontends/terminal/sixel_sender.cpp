// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/terminal/sixel_sender.h"

#include <algorithm>

#include "frontends/terminal/cursor_addressing.h"
#include "frontends/terminal/sixel_encoder.h"

namespace quadrix {

// Clearing the local before pointer is how an opaque update falls back to the whole-picture
// branch. With before given, both cell sizes must be nonzero, since they divide here.
void SixelSender::Send(const std::vector<std::uint8_t>& colours, const PicturePlacement& placement, CellPixels cell,
                       const std::vector<std::uint8_t>* before, std::string& out) const {
  const CellArea& area = placement.area;
  const int width = placement.width, height = placement.height;
  PixelBounds changed;
  if (before != nullptr) {
    changed = ChangedPixels(colours, *before, width);
    // With cells 10 pixels wide, a change starting at pixel 37 moves back to 30, so the image
    // starts at column offset 3.
    changed.left -= changed.left % cell.width;
    changed.top -= changed.top % cell.height;
  }
  if (before != nullptr && opaqueUpdates_) {
    // The picture may end partway through a cell; without the clamp the row copy below would run
    // into the next row.
    changed.right = std::min(width, CellsFor(changed.right, cell.width) * cell.width);
    changed.bottom = std::min(height, CellsFor(changed.bottom, cell.height) * cell.height);
    const long long patch = static_cast<long long>(changed.right - changed.left) * (changed.bottom - changed.top);
    // Exactly half still goes as a patch: in a 100 × 100 picture, 50 × 100 gives 10000 > 10000,
    // which is false.
    if (2 * patch > static_cast<long long>(width) * height) before = nullptr;
  }
  if (before == nullptr) {
    AppendCursorMove(out, area.column, area.row);
    AppendSixel(colours, width, height, out, opaqueUpdates_);
    return;
  }
  AppendCursorMove(out, area.column + changed.left / cell.width, area.row + changed.top / cell.height);
  if (!opaqueUpdates_) {
    AppendSixelChanges(colours, *before, width, changed, out);
    return;
  }
  // AppendSixel takes tightly packed rows, so the rectangle is copied out of the wider picture
  // first.
  std::vector<std::uint8_t> patch;
  patch.reserve(static_cast<std::size_t>(changed.right - changed.left) * (changed.bottom - changed.top));
  for (int y = changed.top; y < changed.bottom; ++y) {
    const auto row = colours.begin() + static_cast<std::ptrdiff_t>(y) * width;
    patch.insert(patch.end(), row + changed.left, row + changed.right);
  }
  AppendSixel(patch, changed.right - changed.left, changed.bottom - changed.top, out, true);
}

}  // namespace quadrix

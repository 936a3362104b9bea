// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/terminal/sixel_sender.h"

#include "frontends/terminal/cursor_addressing.h"
#include "frontends/terminal/sixel_encoder.h"

namespace quadrix {

void SixelSender::Send(const std::vector<std::uint8_t>& colours, const PicturePlacement& placement, CellPixels cell,
                       const std::vector<std::uint8_t>* before, std::string& out) const {
  const CellArea& area = placement.area;
  if (before == nullptr) {
    AppendCursorMove(out, area.column, area.row);
    AppendSixel(colours, placement.width, placement.height, out);
    return;
  }
  PixelBounds changed = ChangedPixels(colours, *before, placement.width);
  changed.left -= changed.left % cell.width;
  changed.top -= changed.top % cell.height;
  AppendCursorMove(out, area.column + changed.left / cell.width, area.row + changed.top / cell.height);
  AppendSixelChanges(colours, *before, placement.width, changed, out);
}

}  // namespace quadrix

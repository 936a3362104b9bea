// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/terminal/kitty_sender.h"

#include <algorithm>

#include "frontends/terminal/cursor_addressing.h"
#include "frontends/terminal/kitty_image.h"
#include "frontends/terminal/sixel_encoder.h"

namespace quadrix {
namespace {

// One patch at a time, above the whole picture.
constexpr KittyLayer kPatch{2, 1};

}  // namespace

void KittySender::Send(const std::vector<std::uint8_t>& colours, const PicturePlacement& placement, bool samePlace,
                       std::string& out) {
  if (samePlace && AppendPatch(colours, placement, out)) return;
  out += ClearSequence();
  const CellArea& area = placement.area;
  AppendCursorMove(out, area.column, area.row);
  AppendKittyImage(colours, placement.width, placement.height, area.columns, area.rows, out);
  whole_ = colours;
}

std::string_view KittySender::ClearSequence() {
  // kitty keeps pictures apart from the cells: delete them all, with their data.
  return KittyDeleteAll();
}

bool KittySender::AppendPatch(const std::vector<std::uint8_t>& colours, const PicturePlacement& placement,
                              std::string& out) {
  // The patch is made again for each change: it covers all that differs
  // from the whole picture, so the one before it can go. When it would
  // cover more than half the picture, a whole picture is cheaper.
  if (whole_.size() != colours.size()) return false;
  const CellArea& area = placement.area;
  const int width = placement.width, height = placement.height;
  PixelBounds changed = ChangedPixels(colours, whole_, width);
  if (changed.Empty()) {
    AppendKittyDelete(kPatch.id, out);
    return true;
  }
  // Whole cells: the patch is scaled to its cells as the picture is.
  const CellPixels cell{width / area.columns, height / area.rows};
  changed.left -= changed.left % cell.width;
  changed.top -= changed.top % cell.height;
  changed.right = std::min(width, CellsFor(changed.right, cell.width) * cell.width);
  changed.bottom = std::min(height, CellsFor(changed.bottom, cell.height) * cell.height);
  const int patchWidth = changed.right - changed.left, patchHeight = changed.bottom - changed.top;
  if (2LL * patchWidth * patchHeight > static_cast<long long>(width) * height) return false;
  std::vector<std::uint8_t> patch;
  patch.reserve(static_cast<std::size_t>(patchWidth) * patchHeight);
  for (int y = changed.top; y < changed.bottom; ++y) {
    const auto row = colours.begin() + static_cast<std::ptrdiff_t>(y) * width;
    patch.insert(patch.end(), row + changed.left, row + changed.right);
  }
  AppendKittyDelete(kPatch.id, out);
  AppendCursorMove(out, area.column + changed.left / cell.width, area.row + changed.top / cell.height);
  AppendKittyImage(patch, patchWidth, patchHeight, CellsFor(patchWidth, cell.width), CellsFor(patchHeight, cell.height),
                   out, kPatch);
  return true;
}

}  // namespace quadrix

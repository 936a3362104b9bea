// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/terminal/picture_placement.h"

#include <algorithm>

#include "platform/graphics_screen.h"

namespace quadrix {
namespace {

constexpr int kWidth = GraphicsScreen::kWidth;
constexpr int kHeight = GraphicsScreen::kHeight;

// Cells of a terminal that does not tell their size, where only the shape
// counts: twice as high as wide.
constexpr CellPixels kAssumedCell{10, 20};

// The terminal's rows a picture may take: all but the last for a sixel or
// kitty picture (one that reaches the last row would make some terminals
// scroll).
int PictureRows(const TerminalSize& size, GraphicsMode mode) {
  return std::max(1, mode == GraphicsMode::kSymbols ? size.rows : size.rows - 1);
}

}  // namespace

CellPixels CellPixelSize(const TerminalSize& size, GraphicsMode mode) {
  if (size.pixelWidth > 0 && size.pixelHeight > 0 && size.columns > 0 && size.rows > 0) {
    return {std::max(1, size.pixelWidth / size.columns), std::max(1, size.pixelHeight / size.rows)};
  }
  return mode == GraphicsMode::kSixel ? kSmallestCell : kAssumedCell;
}

int CellsFor(int pixels, int cellPixels) { return (pixels + cellPixels - 1) / cellPixels; }

CellArea FitPicture(const TerminalSize& size, GraphicsMode mode) {
  const CellPixels cell = CellPixelSize(size, mode);
  const int cellWidth = cell.width, cellHeight = cell.height;
  const int rows = PictureRows(size, mode);
  const int columns = std::max(1, size.columns);
  CellArea area;
  const long long width = static_cast<long long>(columns) * cellWidth;
  const long long height = static_cast<long long>(rows) * cellHeight;
  if (width * kHeight > height * kWidth) {  // wider than 4:3: the height decides
    area.rows = rows;
    area.columns = static_cast<int>((height * kWidth / kHeight + cellWidth / 2) / cellWidth);
  } else {
    area.columns = columns;
    area.rows = static_cast<int>((width * kHeight / kWidth + cellHeight / 2) / cellHeight);
  }
  area.columns = std::clamp(area.columns, 1, columns);
  area.rows = std::clamp(area.rows, 1, rows);
  area.column = (columns - area.columns) / 2;
  area.row = (rows - area.rows) / 2;
  return area;
}

PicturePlacement PlacePicture(const TerminalSize& size, GraphicsMode mode, SixelLimit limit) {
  const CellPixels cell = CellPixelSize(size, mode);
  PicturePlacement placement;
  if (mode != GraphicsMode::kSixel) {
    // kitty scales the picture to its cells itself.
    placement.area = FitPicture(size, mode);
    placement.width = placement.area.columns * cell.width;
    placement.height = placement.area.rows * cell.height;
    return placement;
  }
  const int columns = std::max(1, size.columns);
  const int rows = PictureRows(size, mode);
  // xterm draws nothing of a picture larger than its maxGraphicSize.
  const long long roomWidth = std::min<long long>(static_cast<long long>(columns) * cell.width, limit.width);
  const long long roomHeight = std::min<long long>(static_cast<long long>(rows) * cell.height, limit.height);
  const long long factor = std::min(roomWidth / kWidth, roomHeight / kHeight);
  long long width = 0, height = 0;
  if (factor >= 1) {
    width = kWidth * factor;
    height = kHeight * factor;
  } else if (roomWidth * kHeight > roomHeight * kWidth) {  // wider than 4:3: the height decides
    height = roomHeight;
    width = roomHeight * kWidth / kHeight;
  } else {
    width = roomWidth;
    height = roomWidth * kHeight / kWidth;
  }
  placement.width = static_cast<int>(std::max(1LL, width));
  placement.height = static_cast<int>(std::max(1LL, height));
  CellArea& area = placement.area;
  area.columns = std::min(columns, CellsFor(placement.width, cell.width));
  area.rows = std::min(rows, CellsFor(placement.height, cell.height));
  area.column = (columns - area.columns) / 2;
  area.row = (rows - area.rows) / 2;
  return placement;
}

bool Shrunk(const PicturePlacement& placement) { return placement.width < kWidth || placement.height < kHeight; }

}  // namespace quadrix

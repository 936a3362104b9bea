// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/terminal/graphics_view.h"

#include <utility>

namespace quadrix {

GraphicsView::GraphicsView(GraphicsMode mode, ColourDepth depth, SymbolSet symbols)
    : mode_(mode), symbols_(symbols, depth) {}

void GraphicsView::DrawSymbols(const GraphicsPixels& pixels, const std::vector<GraphicsText>& texts,
                               const TerminalSize& size, CellGrid& grid) {
  symbols_.Draw(pixels, texts, size, grid);
}

bool GraphicsView::AppendPicture(const GraphicsPixels& pixels, const TerminalSize& size, bool onlyIfChanged,
                                 std::string& out) {
  const PicturePlacement placement = PlacePicture(size, mode_);
  std::vector<std::uint8_t> colours = ScaleColours(pixels, placement.width, placement.height);
  const bool samePlace = onlyIfChanged && placement == lastPlacement_ && colours.size() == lastSent_.size();
  if (samePlace && colours == lastSent_) return false;
  if (mode_ == GraphicsMode::kSixel) {
    sixel_.Send(colours, placement, CellPixelSize(size, mode_), samePlace ? &lastSent_ : nullptr, out);
  } else {
    kitty_.Send(colours, placement, samePlace, out);
  }
  lastSent_ = std::move(colours);
  lastPlacement_ = placement;
  return true;
}

std::string GraphicsView::ClearSequence() const {
  return mode_ == GraphicsMode::kKitty ? std::string(KittySender::ClearSequence()) : "";
}

}  // namespace quadrix

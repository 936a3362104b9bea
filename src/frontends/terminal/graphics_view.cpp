// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/terminal/graphics_view.h"

#include <utility>

namespace quadrix {

// Scales the PC's screen and hands it to the sender for the terminal's mode, remembering the
// colours and placement of the last picture so that the next call can skip or shorten its output.
// Symbols bypass this memory and go straight to the grid.
GraphicsView::GraphicsView(GraphicsMode mode, ColourDepth depth, SymbolSet symbols, SixelLimit sixelLimit,
                           bool opaqueSixelUpdates)
    : mode_(mode), sixelLimit_(sixelLimit), symbols_(symbols, depth), sixel_(opaqueSixelUpdates) {}

void GraphicsView::DrawSymbols(const GraphicsPixels& pixels, const std::vector<GraphicsText>& texts,
                               const TerminalSize& size, CellGrid& grid) {
  symbols_.Draw(pixels, texts, size, grid);
}

bool GraphicsView::AppendPicture(const GraphicsPixels& pixels, const TerminalSize& size, bool onlyIfChanged,
                                 std::string& out) {
  const PicturePlacement placement = PlacePicture(size, mode_, sixelLimit_);
  std::vector<std::uint8_t> colours = ScaleColours(pixels, placement.width, placement.height);
  // False also without onlyIfChanged, so a forced sixel picture is sent without the last one to
  // compare against.
  const bool samePlace = onlyIfChanged && placement == lastPlacement_ && colours.size() == lastSent_.size();
  if (samePlace && colours == lastSent_) return false;
  if (mode_ == GraphicsMode::kSixel) {
    sixel_.Send(colours, placement, CellPixelSize(size, mode_), samePlace ? &lastSent_ : nullptr, out);
  } else {
    kitty_.Send(colours, placement, samePlace, out);
  }
  // Replaced only after Send, which is handed a pointer to the old colours.
  lastSent_ = std::move(colours);
  lastPlacement_ = placement;
  return true;
}

bool GraphicsView::SixelShrunk(const TerminalSize& size) const {
  return mode_ == GraphicsMode::kSixel && Shrunk(PlacePicture(size, mode_, sixelLimit_));
}

std::string GraphicsView::ClearSequence() const {
  return mode_ == GraphicsMode::kKitty ? std::string(KittySender::ClearSequence()) : "";
}

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The PC's 640 × 480 graphics screen in a terminal: as a kitty or sixel
// picture where the terminal can show one, else as symbols in coloured cells
// (symbol_picture.h). Where it goes is picture_placement.h's, how it is
// scaled to the terminal's pixels colour_scaler.h's; this view picks the
// way for the terminal's mode and sends a picture only when it changed.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/terminal/cell_grid.h"
#include "frontends/terminal/colour_scaler.h"
#include "frontends/terminal/graphics_detection.h"
#include "frontends/terminal/kitty_sender.h"
#include "frontends/terminal/picture_placement.h"
#include "frontends/terminal/sixel_sender.h"
#include "frontends/terminal/symbol_picture.h"
#include "frontends/terminal/terminal_colour.h"
#include "frontends/terminal/terminal_device.h"
#include "platform/graphics_screen.h"

namespace quadrix {

class GraphicsView {
 public:
  // sixelLimit: the largest sixel picture the terminal shows;
  // opaqueSixelUpdates: for mlterm (sixel_sender.h).
  GraphicsView(GraphicsMode mode, ColourDepth depth, SymbolSet symbols = SymbolSet::kBraille,
               SixelLimit sixelLimit = {}, bool opaqueSixelUpdates = false);

  GraphicsMode Mode() const { return mode_; }

  // Symbols: the picture in cells, on a grid of the terminal's size, with
  // the texts in characters.
  void DrawSymbols(const GraphicsPixels& pixels, const std::vector<GraphicsText>& texts, const TerminalSize& size,
                   CellGrid& grid);
  // Sixel and kitty: the picture's escape sequence, placed at its area;
  // with onlyIfChanged nothing (and false) when it would look as the last
  // one sent; else in sixel only the pixels that changed since then, in
  // kitty a patch over the part that differs from the last whole picture.
  bool AppendPicture(const GraphicsPixels& pixels, const TerminalSize& size, bool onlyIfChanged, std::string& out);
  // Removes pictures the terminal keeps apart from its cells (kitty's).
  std::string ClearSequence() const;
  // A sixel picture would be smaller than the PC's screen: its 8×8 texts
  // could not be read ("8:oben" as "B:oben"), and the screen is drawn in
  // symbols instead, whose texts are characters.
  bool SixelShrunk(const TerminalSize& size) const;

 private:
  GraphicsMode mode_;
  SixelLimit sixelLimit_;
  SymbolPicture symbols_;
  SixelSender sixel_;
  KittySender kitty_;
  std::vector<std::uint8_t> lastSent_;  // the colours of the last picture sent
  PicturePlacement lastPlacement_;
};

}  // namespace quadrix

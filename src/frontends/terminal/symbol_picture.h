// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The graphics screen in symbols, for a terminal that shows no pictures:
// coloured cells drawn by libchafa (Braille dots; block and shade characters
// on the Linux console, whose fonts lack Braille; punctuation in ASCII),
// with the screen's texts written as characters over them. Each cell's
// colour is one of the 16 PC colours.

#include <memory>
#include <vector>

#include "frontends/terminal/cell_grid.h"
#include "frontends/terminal/colour_scaler.h"
#include "frontends/terminal/picture_placement.h"
#include "frontends/terminal/terminal_colour.h"
#include "frontends/terminal/terminal_device.h"
#include "platform/graphics_screen.h"

namespace quadrix {

// Which characters draw a picture in symbols.
enum class SymbolSet { kBraille, kBlocks, kAscii };
// ASCII where the locale is not UTF-8, blocks on the Linux console (TERM
// linux or linux-…; null when unset), else Braille.
SymbolSet ChooseSymbolSet(bool ascii, const char* term);

class SymbolPicture {
 public:
  SymbolPicture(SymbolSet symbols, ColourDepth depth);
  ~SymbolPicture();
  SymbolPicture(const SymbolPicture&) = delete;
  SymbolPicture& operator=(const SymbolPicture&) = delete;

  // The picture in cells, on a grid of the terminal's size, with the texts
  // in characters.
  void Draw(const GraphicsPixels& pixels, const std::vector<GraphicsText>& texts, const TerminalSize& size,
            CellGrid& grid);

 private:
  struct Chafa;
  void DrawDots(const GraphicsPixels& pixels, const std::vector<GraphicsText>& texts, const CellArea& area,
                CellGrid& grid);
  void WriteTexts(const std::vector<GraphicsText>& texts, const CellArea& area, const TerminalSize& size,
                  CellGrid& grid) const;
  SymbolSet symbols_;
  ColourDepth depth_;
  std::unique_ptr<Chafa> chafa_;
};

}  // namespace quadrix

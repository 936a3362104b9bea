// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The PC's 640 × 480 graphics screen in a terminal: as a kitty or sixel
// picture where the terminal can show one, else as symbols in coloured cells
// drawn by libchafa (Braille dots; block and shade characters on the Linux
// console, whose fonts lack Braille; punctuation in ASCII), with the
// screen's texts written as characters over them. Every mode shows the 16
// PC colours and no others.
//
// The picture keeps its 4:3 shape and is centred in the terminal. A sixel
// picture is enlarged by a whole factor only, so that the 8×8 texts keep
// even strokes; where the terminal is smaller than the PC's screen, and
// before chafa sees a picture, it is scaled down by giving each target
// pixel the colour that covers most of its source block, any colour winning
// over black: so one-pixel lines and curves stay whole and keep their
// colour instead of fading into the background.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frontends/terminal/cell_grid.h"
#include "frontends/terminal/graphics_detection.h"
#include "frontends/terminal/terminal_colour.h"
#include "frontends/terminal/terminal_device.h"
#include "frontends/terminal/terminal_options.h"
#include "platform/graphics_screen.h"

namespace quadrix {

using GraphicsPixels = std::array<std::uint8_t, GraphicsScreen::kWidth * GraphicsScreen::kHeight>;

struct CellArea {
  int column = 0, row = 0;  // top left, from 0
  int columns = 0, rows = 0;
  bool operator==(const CellArea&) const = default;
};

// Which characters draw a picture in symbols.
enum class SymbolSet { kBraille, kBlocks, kAscii };
// ASCII where the locale is not UTF-8, blocks on the Linux console (TERM
// linux or linux-…; null when unset), else Braille.
SymbolSet ChooseSymbolSet(bool ascii, const char* term);

struct CellPixels {
  int width = 0, height = 0;
  bool operator==(const CellPixels&) const = default;
};
// The pixel size of a cell, as the terminal tells it or as assumed. A sixel
// picture is drawn in the terminal's own pixels, so for one the assumption
// is a small cell (xterm's default font has 6 × 13), and the picture cannot
// run past the screen; the others are scaled to their cells by the terminal
// or are cells themselves, and only the shape counts: twice as high as wide.
CellPixels CellPixelSize(const TerminalSize& size, GraphicsMode mode);
inline constexpr CellPixels kSmallestCell{6, 12};

// The largest 4:3 area of cells that fits, centred (a picture leaves the
// last row free, so that no terminal scrolls).
CellArea FitPicture(const TerminalSize& size, GraphicsMode mode);

// Where a kitty or sixel picture goes: the cells it covers from their top
// left, and its size in pixels. A sixel picture is the PC's screen enlarged
// by the largest whole factor that fits (or reduced to fit where none
// does); it starts at the top left of its area.
struct PicturePlacement {
  CellArea area;
  int width = 0, height = 0;
  bool operator==(const PicturePlacement&) const = default;
};
PicturePlacement PlacePicture(const TerminalSize& size, GraphicsMode mode);

// The colour numbers scaled to width × height pixels.
std::vector<std::uint8_t> ScaleColours(const GraphicsPixels& pixels, int width, int height);
// The same as packed RGB.
std::vector<std::uint8_t> ScalePicture(const GraphicsPixels& pixels, int width, int height);

class GraphicsView {
 public:
  GraphicsView(GraphicsMode mode, ColourDepth depth, SymbolSet symbols = SymbolSet::kBraille);
  ~GraphicsView();
  GraphicsView(const GraphicsView&) = delete;
  GraphicsView& operator=(const GraphicsView&) = delete;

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

 private:
  // kitty: the part that changed as a patch over the last whole picture;
  // false when a whole picture is due instead.
  bool AppendKittyPatch(const std::vector<std::uint8_t>& colours, std::string& out);
  struct Chafa;
  GraphicsMode mode_;
  ColourDepth depth_;
  SymbolSet symbols_;
  std::unique_ptr<Chafa> chafa_;
  std::vector<std::uint8_t> lastSent_;  // the colours of the last picture sent
  PicturePlacement lastPlacement_;
  std::vector<std::uint8_t> kittyWhole_;  // the last whole kitty picture, under its patch
};

}  // namespace quadrix

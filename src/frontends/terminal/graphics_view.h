#pragma once
// The PC's 640 × 480 graphics screen in a terminal: as a kitty or sixel
// picture where the terminal can show one, else as Unicode Braille symbols
// in coloured cells drawn by libchafa, with the screen's texts written as
// characters over them. Every mode shows the 16 PC colours and no others.
//
// The picture keeps its 4:3 shape and is centred in the terminal. Before
// chafa sees it, it is scaled to the size chafa draws at by giving each
// target pixel the colour that covers most of its source block, any colour
// winning over black: so one-pixel lines and curves stay whole and keep
// their colour instead of fading into the background.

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

// The largest 4:3 area of cells that fits, centred, for cells of the given
// pixel size (a terminal that does not tell is taken to have cells twice as
// high as wide).
CellArea FitPicture(const TerminalSize& size, GraphicsMode mode);
// The pixel size of a cell, as the terminal tells it or as assumed.
void CellPixelSize(const TerminalSize& size, int& width, int& height);

// The colour numbers scaled to width × height pixels.
std::vector<std::uint8_t> ScaleColours(const GraphicsPixels& pixels, int width, int height);
// The same as packed RGB.
std::vector<std::uint8_t> ScalePicture(const GraphicsPixels& pixels, int width, int height);

class GraphicsView {
 public:
  // ascii: symbols drawn in ASCII characters instead of Braille.
  GraphicsView(GraphicsMode mode, ColourDepth depth, bool ascii = false);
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
  // one sent.
  bool AppendPicture(const GraphicsPixels& pixels, const TerminalSize& size, bool onlyIfChanged, std::string& out);
  // Removes pictures the terminal keeps apart from its cells (kitty's).
  std::string ClearSequence() const;

 private:
  struct Chafa;
  GraphicsMode mode_;
  ColourDepth depth_;
  std::unique_ptr<Chafa> chafa_;
  std::vector<std::uint8_t> lastSent_;  // the colours of the last picture sent
};

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the PC's 640 × 480 graphics screen goes in a terminal: the cells it
// covers and, for a kitty or sixel picture, its size in pixels. The picture
// keeps its 4:3 shape and is centred in the terminal. A sixel picture is
// enlarged by a whole factor only, so that the 8×8 texts keep even strokes.

#include "frontends/terminal/graphics_detection.h"
#include "frontends/terminal/terminal_device.h"

namespace quadrix {

struct CellArea {
  int column = 0, row = 0;  // top left, from 0
  int columns = 0, rows = 0;
  bool operator==(const CellArea&) const = default;
};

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

// The cells that pixels take, the last one maybe in part.
int CellsFor(int pixels, int cellPixels);

// The largest 4:3 area of cells that fits, centred (a picture leaves the
// last row free, so that no terminal scrolls).
CellArea FitPicture(const TerminalSize& size, GraphicsMode mode);

// Where a kitty or sixel picture goes: the cells it covers from their top
// left, and its size in pixels. A sixel picture is the PC's screen enlarged
// by the largest whole factor that fits the terminal and the largest sixel
// picture it shows (or reduced to fit where none does: then it is shrunk,
// smaller than the PC's screen); it starts at the top left of its area.
struct PicturePlacement {
  CellArea area;
  int width = 0, height = 0;
  bool operator==(const PicturePlacement&) const = default;
};
PicturePlacement PlacePicture(const TerminalSize& size, GraphicsMode mode, SixelLimit limit);
bool Shrunk(const PicturePlacement& placement);

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/terminal/graphics_view.h"

#include <chafa.h>

#include <algorithm>
#include <string_view>

#include "frontends/terminal/ascii_glyphs.h"
#include "frontends/terminal/kitty_image.h"
#include "frontends/terminal/picture_texts.h"
#include "frontends/terminal/sixel_encoder.h"
#include "render/palette.h"

namespace quadrix {
namespace {

constexpr int kWidth = GraphicsScreen::kWidth;
constexpr int kHeight = GraphicsScreen::kHeight;

// chafa draws a symbol cell from 8 × 8 pixels. A Braille cell has 2 × 4
// dots, so each dot stands for 4 × 2 of those pixels; the block characters
// split a cell into halves, so their "dots" are 2 × 2. The picture is scaled
// to the dots first, so that every line of it is whole dots: a line one
// pixel thin fills the half of a block cell it runs through.
constexpr int kSymbolPixels = 8;
struct DotGrid {
  int columns, rows;  // dots a cell
};
DotGrid DotsOf(SymbolSet symbols) { return symbols == SymbolSet::kBlocks ? DotGrid{2, 2} : DotGrid{2, 4}; }

// The characters of each set besides the blank. The Linux console's fonts
// have the blocks and shades of code page 437; the ASCII ones are those
// that cannot be read as a digit or a letter beside the axis numbers.
constexpr char32_t kBlockSymbols[] = {U'▀', U'▄', U'█', U'▌', U'▐', U'░', U'▒', U'▓'};
constexpr std::string_view kAsciiSymbols = ".,'`:;-_=+*#|/\\()<>^~\"";

// Each pixel repeated into a block of the given size.
std::vector<std::uint8_t> Enlarge(const std::vector<std::uint8_t>& rgb, int width, int height, int blockWidth,
                                  int blockHeight) {
  std::vector<std::uint8_t> large(rgb.size() * blockWidth * blockHeight);
  const int largeWidth = width * blockWidth;
  for (int y = 0; y < height * blockHeight; ++y) {
    for (int x = 0; x < largeWidth; ++x) {
      const std::uint8_t* from = &rgb[(static_cast<std::size_t>(y / blockHeight) * width + x / blockWidth) * 3];
      std::uint8_t* to = &large[(static_cast<std::size_t>(y) * largeWidth + x) * 3];
      to[0] = from[0];
      to[1] = from[1];
      to[2] = from[2];
    }
  }
  return large;
}

// Cells of a terminal that does not tell their size, where only the shape
// counts: twice as high as wide.
constexpr CellPixels kAssumedCell{10, 20};

// The terminal's rows a picture may take: all but the last for a sixel or
// kitty picture (one that reaches the last row would make some terminals
// scroll).
int PictureRows(const TerminalSize& size, GraphicsMode mode) {
  return std::max(1, mode == GraphicsMode::kSymbols ? size.rows : size.rows - 1);
}

int CellsFor(int pixels, int cellPixels) { return (pixels + cellPixels - 1) / cellPixels; }

}  // namespace

SymbolSet ChooseSymbolSet(bool ascii, const char* term) {
  if (ascii) return SymbolSet::kAscii;
  const std::string_view name = term ? term : "";
  if (name == "linux" || name.starts_with("linux-")) return SymbolSet::kBlocks;
  return SymbolSet::kBraille;
}

CellPixels CellPixelSize(const TerminalSize& size, GraphicsMode mode) {
  if (size.pixelWidth > 0 && size.pixelHeight > 0 && size.columns > 0 && size.rows > 0) {
    return {std::max(1, size.pixelWidth / size.columns), std::max(1, size.pixelHeight / size.rows)};
  }
  return mode == GraphicsMode::kSixel ? kSmallestCell : kAssumedCell;
}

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

PicturePlacement PlacePicture(const TerminalSize& size, GraphicsMode mode) {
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
  const long long roomWidth = static_cast<long long>(columns) * cell.width;
  const long long roomHeight = static_cast<long long>(rows) * cell.height;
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

std::vector<std::uint8_t> ScaleColours(const GraphicsPixels& pixels, int width, int height) {
  std::vector<std::uint8_t> colours(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    const int top = y * kHeight / height;
    const int bottom = std::max(top + 1, (y + 1) * kHeight / height);
    for (int x = 0; x < width; ++x) {
      const int left = x * kWidth / width;
      const int right = std::max(left + 1, (x + 1) * kWidth / width);
      std::array<int, 16> counts{};
      for (int sy = top; sy < bottom; ++sy) {
        const std::uint8_t* row = &pixels[static_cast<std::size_t>(sy) * kWidth];
        for (int sx = left; sx < right; ++sx) ++counts[row[sx] & 0x0F];
      }
      int colour = 0;
      for (int c = 1; c < 16; ++c) {
        if (counts[c] > counts[colour] || (colour == 0 && counts[c] > 0)) colour = c;
      }
      colours[static_cast<std::size_t>(y) * width + x] = static_cast<std::uint8_t>(colour);
    }
  }
  return colours;
}

std::vector<std::uint8_t> ScalePicture(const GraphicsPixels& pixels, int width, int height) {
  const std::vector<std::uint8_t> colours = ScaleColours(pixels, width, height);
  std::vector<std::uint8_t> rgb;
  rgb.reserve(colours.size() * 3);
  for (const std::uint8_t colour : colours) {
    rgb.insert(rgb.end(), kVgaPalette[colour].begin(), kVgaPalette[colour].end());
  }
  return rgb;
}

struct GraphicsView::Chafa {
  ChafaSymbolMap* symbols = nullptr;
  ChafaCanvas* canvas = nullptr;
  int columns = 0, rows = 0, cellWidth = 0, cellHeight = 0;

  ~Chafa() {
    if (canvas) chafa_canvas_unref(canvas);
    if (symbols) chafa_symbol_map_unref(symbols);
  }

  // A canvas of the given geometry, made again only when that changes.
  ChafaCanvas* Canvas(int newColumns, int newRows, int newCellWidth, int newCellHeight) {
    if (canvas && columns == newColumns && rows == newRows && cellWidth == newCellWidth &&
        cellHeight == newCellHeight) {
      return canvas;
    }
    if (canvas) chafa_canvas_unref(canvas);
    ChafaCanvasConfig* config = chafa_canvas_config_new();
    chafa_canvas_config_set_geometry(config, newColumns, newRows);
    chafa_canvas_config_set_cell_geometry(config, newCellWidth, newCellHeight);
    chafa_canvas_config_set_pixel_mode(config, CHAFA_PIXEL_MODE_SYMBOLS);
    // Always in RGB: each cell's colour is then one of the picture's, which
    // the view turns into the PC colour in the terminal's depth itself.
    chafa_canvas_config_set_canvas_mode(config, CHAFA_CANVAS_MODE_TRUECOLOR);
    chafa_canvas_config_set_symbol_map(config, symbols);
    // The picture has 16 flat colours: no dithering, no contrast boost, and
    // each cell's colours taken as the median, which is one of them.
    chafa_canvas_config_set_dither_mode(config, CHAFA_DITHER_MODE_NONE);
    chafa_canvas_config_set_preprocessing_enabled(config, FALSE);
    chafa_canvas_config_set_color_extractor(config, CHAFA_COLOR_EXTRACTOR_MEDIAN);
    chafa_canvas_config_set_work_factor(config, 0.5f);
    chafa_canvas_config_set_bg_color(config, 0x000000);
    chafa_canvas_config_set_fg_color(config, 0xFFFFFF);
    // Dots in the line's colour on the black screen, never black dots on a
    // coloured cell.
    chafa_canvas_config_set_fg_only_enabled(config, TRUE);
    canvas = chafa_canvas_new(config);
    chafa_canvas_config_unref(config);
    columns = newColumns;
    rows = newRows;
    cellWidth = newCellWidth;
    cellHeight = newCellHeight;
    return canvas;
  }
};

GraphicsView::GraphicsView(GraphicsMode mode, ColourDepth depth, SymbolSet symbols)
    : mode_(mode), depth_(depth), symbols_(symbols), chafa_(std::make_unique<Chafa>()) {
  chafa_->symbols = chafa_symbol_map_new();
  ChafaSymbolMap* map = chafa_->symbols;
  chafa_symbol_map_add_by_range(map, U' ', U' ');
  switch (symbols) {
    case SymbolSet::kBraille:
      // The pictures are line drawings on black: Braille dots draw them at
      // the finest grain a cell offers (2 × 4), any slope alike, one colour
      // a cell.
      chafa_symbol_map_add_by_tags(map, CHAFA_SYMBOL_TAG_BRAILLE);
      chafa_symbol_map_remove_by_tags(map, static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_WIDE | CHAFA_SYMBOL_TAG_BAD));
      break;
    case SymbolSet::kBlocks:
      for (const char32_t symbol : kBlockSymbols) chafa_symbol_map_add_by_range(map, symbol, symbol);
      break;
    case SymbolSet::kAscii:
      for (const char symbol : kAsciiSymbols) chafa_symbol_map_add_by_range(map, symbol, symbol);
      break;
  }
}

GraphicsView::~GraphicsView() = default;

void GraphicsView::DrawSymbols(const GraphicsPixels& pixels, const std::vector<GraphicsText>& texts,
                               const TerminalSize& size, CellGrid& grid) {
  grid.Resize(size.columns, size.rows);
  TermCell black;
  black.background = PcColour(0, depth_);
  black.foreground = PcColour(15, depth_);
  grid.Fill(black);
  const CellArea area = FitPicture(size, GraphicsMode::kSymbols);
  ChafaCanvas* canvas = chafa_->Canvas(area.columns, area.rows, kSymbolPixels, kSymbolPixels);
  auto withoutTexts = std::make_unique<GraphicsPixels>(pixels);
  EraseTexts(texts, *withoutTexts);
  const DotGrid dots = DotsOf(symbols_);
  const int dotsWide = area.columns * dots.columns;
  const int dotsHigh = area.rows * dots.rows;
  const std::vector<std::uint8_t> rgb = Enlarge(ScalePicture(*withoutTexts, dotsWide, dotsHigh), dotsWide, dotsHigh,
                                                kSymbolPixels / dots.columns, kSymbolPixels / dots.rows);
  const int width = area.columns * kSymbolPixels;
  const int height = area.rows * kSymbolPixels;
  chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGB8, rgb.data(), width, height, width * 3);

  for (int y = 0; y < area.rows; ++y) {
    for (int x = 0; x < area.columns; ++x) {
      TermCell& cell = grid.At(area.column + x, area.row + y);
      cell.glyph = chafa_canvas_get_char_at(canvas, x, y);
      gint foreground = -1, background = -1;
      chafa_canvas_get_colors_at(canvas, x, y, &foreground, &background);
      if (foreground >= 0) {
        const auto value = static_cast<std::uint32_t>(foreground);
        const Rgb rgbValue{static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
                           static_cast<std::uint8_t>(value)};
        cell.foreground = PcColour(NearestPcColour(rgbValue), depth_);
      }
    }
  }
  std::vector<PlacedText> placed;
  if (symbols_ == SymbolSet::kAscii) {
    // In ASCII a text is spelt out (ü as ue), and the cells beside it stay
    // blank: a '-' or '|' of the curve next to "-5" would read as part of it.
    std::vector<GraphicsText> spelt = texts;
    for (GraphicsText& text : spelt) text.utf8 = AsciiText(text.utf8);
    placed = PlaceTexts(spelt, area, size.columns);
    for (const PlacedText& text : placed) {
      if (text.row < 0 || text.row >= size.rows) continue;
      for (const int column : {text.column - 1, text.column + static_cast<int>(text.glyphs.size())}) {
        if (column >= 0 && column < size.columns) grid.At(column, text.row).glyph = U' ';
      }
    }
  } else {
    placed = PlaceTexts(texts, area, size.columns);
  }
  for (const PlacedText& text : placed) {
    if (text.row < 0 || text.row >= size.rows) continue;
    for (std::size_t i = 0; i < text.glyphs.size(); ++i) {
      TermCell& cell = grid.At(text.column + static_cast<int>(i), text.row);
      cell.glyph = text.glyphs[i];
      cell.foreground = PcColour(text.colour, depth_);
    }
  }
}

bool GraphicsView::AppendPicture(const GraphicsPixels& pixels, const TerminalSize& size, bool onlyIfChanged,
                                 std::string& out) {
  const PicturePlacement placement = PlacePicture(size, mode_);
  const CellArea& area = placement.area;
  const int width = placement.width;
  std::vector<std::uint8_t> colours = ScaleColours(pixels, width, placement.height);
  const bool sameShape = onlyIfChanged && placement == lastPlacement_ && colours.size() == lastSent_.size();
  if (sameShape && colours == lastSent_) return false;
  auto moveTo = [&out](int row, int column) {
    out += "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
  };
  if (sameShape && mode_ == GraphicsMode::kSixel) {
    // Only the pixels that changed, in a rectangle from the top left of a
    // cell, where the cursor can go.
    const CellPixels cell = CellPixelSize(size, mode_);
    PixelBounds changed = ChangedPixels(colours, lastSent_, width);
    changed.left -= changed.left % cell.width;
    changed.top -= changed.top % cell.height;
    moveTo(area.row + changed.top / cell.height, area.column + changed.left / cell.width);
    AppendSixelChanges(colours, lastSent_, width, changed, out);
  } else if (!(sameShape && AppendKittyPatch(colours, out))) {
    out += ClearSequence();
    moveTo(area.row, area.column);
    if (mode_ == GraphicsMode::kSixel) {
      AppendSixel(colours, width, placement.height, out);
    } else {
      AppendKittyImage(colours, width, placement.height, area.columns, area.rows, out);
      kittyWhole_ = colours;
    }
  }
  lastSent_ = std::move(colours);
  lastPlacement_ = placement;
  return true;
}

bool GraphicsView::AppendKittyPatch(const std::vector<std::uint8_t>& colours, std::string& out) {
  // One patch (image 2) at a time over the whole picture, above it, made
  // again for each change: it covers all that differs from the whole
  // picture, so the one before it can go. When it would cover more than
  // half the picture, a whole picture is cheaper.
  if (mode_ != GraphicsMode::kKitty || kittyWhole_.size() != colours.size()) return false;
  const CellArea& area = lastPlacement_.area;
  const int width = lastPlacement_.width, height = lastPlacement_.height;
  constexpr std::string_view kRemovePatch = "\x1b_Ga=d,d=I,i=2,q=2\x1b\\";
  PixelBounds changed = ChangedPixels(colours, kittyWhole_, width);
  if (changed.Empty()) {
    out += kRemovePatch;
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
  out += kRemovePatch;
  out += "\x1b[" + std::to_string(area.row + changed.top / cell.height + 1) + ";" +
         std::to_string(area.column + changed.left / cell.width + 1) + "H";
  AppendKittyImage(patch, patchWidth, patchHeight, CellsFor(patchWidth, cell.width), CellsFor(patchHeight, cell.height),
                   out, "i=2,z=1,");
  return true;
}

std::string GraphicsView::ClearSequence() const {
  // kitty keeps pictures apart from the cells: delete them all, with their data.
  return mode_ == GraphicsMode::kKitty ? "\x1b_Ga=d,d=A\x1b\\" : "";
}

}  // namespace quadrix

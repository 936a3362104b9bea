// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/terminal/symbol_picture.h"

#include <chafa.h>

#include <string_view>

#include "frontends/terminal/ascii_glyphs.h"
#include "frontends/terminal/picture_texts.h"

namespace quadrix {
namespace {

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

}  // namespace

SymbolSet ChooseSymbolSet(bool ascii, const char* term) {
  if (ascii) return SymbolSet::kAscii;
  const std::string_view name = term ? term : "";
  if (name == "linux" || name.starts_with("linux-")) return SymbolSet::kBlocks;
  return SymbolSet::kBraille;
}

struct SymbolPicture::Chafa {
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

SymbolPicture::SymbolPicture(SymbolSet symbols, ColourDepth depth)
    : symbols_(symbols), depth_(depth), chafa_(std::make_unique<Chafa>()) {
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

SymbolPicture::~SymbolPicture() = default;

void SymbolPicture::Draw(const GraphicsPixels& pixels, const std::vector<GraphicsText>& texts, const TerminalSize& size,
                         CellGrid& grid) {
  grid.Resize(size.columns, size.rows);
  TermCell black;
  black.background = PcColour(0, depth_);
  black.foreground = PcColour(15, depth_);
  grid.Fill(black);
  const CellArea area = FitPicture(size, GraphicsMode::kSymbols);
  DrawDots(pixels, texts, area, grid);
  WriteTexts(texts, area, size, grid);
}

// The picture without its texts, scaled to the dots of the area, as chafa's
// symbols in the PC colour nearest each cell's.
void SymbolPicture::DrawDots(const GraphicsPixels& pixels, const std::vector<GraphicsText>& texts,
                             const CellArea& area, CellGrid& grid) {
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
}

void SymbolPicture::WriteTexts(const std::vector<GraphicsText>& texts, const CellArea& area,
                               const TerminalSize& size, CellGrid& grid) const {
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

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/graphics_screen.h"

// The framebuffer is one byte per pixel, row by row. Every primitive clips
// first and returns early when nothing is left on the screen, then runs one
// tight loop over the pixels that remain. Lines are integer Bresenham lines
// whose clipped part is exactly the on-screen part of the unclipped line, so
// a curve segment looks the same whether or not it leaves the screen.
//
// Texts come in two fonts: the driver's 8×8 bitmap font, and the stroked
// triplex font read from a Hershey file, scaled and drawn with the line
// routine. Without the triplex file the triplex style writes in the 8×8 font.

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/cp437.h"
#include "platform/driver_format.h"
#include "platform/stroke_font.h"

namespace quadrix {
namespace {

constexpr std::uint8_t kDefaultColour = 15;  // white, the 16-colour mode's highest colour

// The 8×8 font's cell.
constexpr int kBitmapCell = 8;

// The triplex font at character size 0 draws a Hershey unit as 3/4 pixel:
// the widest caption, "f(x)=5*sin(x-sin(x)*cos(x+|x|))" (529 units), then
// ends at column 517 when written at column 120, the title "Betragsfunktion
// und Signumfunktion" (663 units) at column 498 from column 1, and the font's
// full height (32 units, brackets and descenders) takes 24 rows.
constexpr int kStrokeScaleNumerator = 3;
constexpr int kStrokeScaleDenominator = 4;

// Hershey units to pixels, rounded to the nearest pixel (halves upwards).
int ScaleStroke(int units) {
  const int twice = 2 * units * kStrokeScaleNumerator + kStrokeScaleDenominator;
  const int divisor = 2 * kStrokeScaleDenominator;
  return twice >= 0 ? twice / divisor : -((-twice + divisor - 1) / divisor);
}

// A character the stroked font lacks is written with the 8×8 glyph standing
// on the stroked text's baseline; the pen then moves on by about the bitmap's
// width.
constexpr int kMissingStrokeAdvance = 11;  // Hershey units, 8 pixels after scaling
constexpr int kBitmapBaselineRow = 6;      // the 8×8 font's letters end on row 6; row 7 is for descenders

bool OnScreen(int x, int y) {
  return static_cast<unsigned>(x) < static_cast<unsigned>(GraphicsScreen::kWidth) &&
         static_cast<unsigned>(y) < static_cast<unsigned>(GraphicsScreen::kHeight);
}

// The first step i >= 0 of a sloped line at which the minor coordinate has
// moved by at least k. Step i moves it by floor((2·i·minor + major − 1) / (2·major)),
// Bresenham's rounding of i·minor/major with halves going down.
long long FirstStepWithMinor(long long k, long long major, long long minor) {
  if (k <= 0) return 0;
  const long long numerator = 2 * k * major - major + 1;
  const long long denominator = 2 * minor;
  return (numerator + denominator - 1) / denominator;
}

}  // namespace

GraphicsScreen::GraphicsScreen(Host& host, TextConsole& text, const DriverSource& drivers)
    : host_(host), text_(text), drivers_(drivers) {}
GraphicsScreen::~GraphicsScreen() = default;

void GraphicsScreen::Open() {
  open_ = false;
  const std::optional<std::vector<std::uint8_t>> driver = drivers_.Load(kDriverFileName);
  // Why it failed, with where the driver was looked for; made only on failure.
  const auto failure = [this](std::string_view what) {
    const std::string where = drivers_.Where();
    return std::string(kDriverFileName) + std::string(what) + (where.empty() ? "" : " (gesucht in: " + where + ")");
  };
  if (!driver) {
    openFailure_ = failure(" nicht gefunden");
    return;
  }
  std::optional<std::vector<std::uint8_t>> font = ParseDriverFont(*driver);
  if (!font) {
    openFailure_ = failure(" ist keine gültige Treiberdatei");
    return;
  }
  font8x8_ = std::move(*font);

  triplex_.reset();
  if (const std::optional<std::vector<std::uint8_t>> jhf = drivers_.Load(kTriplexFileName)) {
    const std::string_view text(reinterpret_cast<const char*>(jhf->data()), jhf->size());
    if (std::optional<StrokeFont> parsed = StrokeFont::Parse(text)) {
      triplex_ = std::make_unique<StrokeFont>(std::move(*parsed));
    }
  }

  open_ = true;
  openFailure_.clear();
  pixels_.fill(0);
  texts_.clear();
  colour_ = kDefaultColour;
  font_ = GraphicsFont::kDefault;
  ++generation_;
  host_.OnScreenEvent(ScreenEvent::kGraphicsOpened);
}

void GraphicsScreen::Close() {
  text_.BlankAfterModeSwitch();
  open_ = false;
  host_.OnScreenEvent(ScreenEvent::kGraphicsClosed);
}

void GraphicsScreen::RequireOpen() {
  if (open_) return;
  text_.Write("BGI Error: Graphics not initialized (use InitGraph)");
  text_.LineBreak();
  throw ProgramExit{1, "die Grafik ließ sich nicht öffnen: " +
                           (openFailure_.empty() ? std::string("OpenGraphics wurde nicht aufgerufen") : openFailure_)};
}

void GraphicsScreen::Clear() {
  RequireOpen();
  pixels_.fill(0);
  texts_.clear();
  ++generation_;
}

void GraphicsScreen::SetColor(int colour) {
  RequireOpen();
  colour_ = colour & 0x0F;  // the framebuffer holds 16 colours
}

void GraphicsScreen::SetTextStyle(GraphicsFont font, int /*size*/) {
  RequireOpen();
  font_ = font;
}

void GraphicsScreen::PutPixel(int x, int y) { pixels_[y * kWidth + x] = static_cast<std::uint8_t>(colour_); }

void GraphicsScreen::Line(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  RequireOpen();
  DropTextsUnderBlack(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
  DrawLine(x1, y1, x2, y2);
}

void GraphicsScreen::DropTextsIn(int left, int top, int right, int bottom) {
  std::erase_if(texts_, [&](const GraphicsText& text) {
    return text.x <= right && left < text.x + text.width && text.y <= bottom && top < text.y + text.height;
  });
}

void GraphicsScreen::DropTextsUnderBlack(int x1, int y1, int x2, int y2) {
  if (colour_ == 0 && !texts_.empty()) DropTextsIn(x1, y1, x2, y2);
}

void GraphicsScreen::DrawLine(int x1, int y1, int x2, int y2) {
  if (y1 == y2) {
    if (x1 == x2) {  // the plotter's point: keep it short
      if (!OnScreen(x1, y1)) return;
      PutPixel(x1, y1);
      ++generation_;
      return;
    }
    DrawHorizontal(std::min(x1, x2), std::max(x1, x2), y1);
  } else if (x1 == x2) {
    DrawVertical(x1, std::min(y1, y2), std::max(y1, y2));
  } else {
    DrawSloped(x1, y1, x2, y2);
  }
}

void GraphicsScreen::DrawHorizontal(int xFrom, int xTo, int y) {
  if (y < 0 || y >= kHeight) return;
  xFrom = std::max(xFrom, 0);
  xTo = std::min(xTo, kWidth - 1);
  if (xFrom > xTo) return;
  std::uint8_t* row = &pixels_[y * kWidth];
  std::fill(row + xFrom, row + xTo + 1, static_cast<std::uint8_t>(colour_));
  ++generation_;
}

void GraphicsScreen::DrawVertical(int x, int yFrom, int yTo) {
  if (x < 0 || x >= kWidth) return;
  yFrom = std::max(yFrom, 0);
  yTo = std::min(yTo, kHeight - 1);
  if (yFrom > yTo) return;
  const auto colour = static_cast<std::uint8_t>(colour_);
  for (std::uint8_t* pixel = &pixels_[yFrom * kWidth + x]; yFrom <= yTo; ++yFrom, pixel += kWidth) *pixel = colour;
  ++generation_;
}

// A line that is neither horizontal nor vertical. Along its major axis (the
// longer extent) it moves one pixel a step, always from the end with the
// smaller major coordinate, so that a line and its reverse are the same
// pixels; the minor coordinate follows Bresenham's error term. The steps that
// stay on the screen form one range, found from both axes' limits, so
// clipping drops exactly the off-screen pixels of the unclipped line.
void GraphicsScreen::DrawSloped(int x1, int y1, int x2, int y2) {
  if ((x1 < 0 && x2 < 0) || (x1 >= kWidth && x2 >= kWidth) || (y1 < 0 && y2 < 0) ||
      (y1 >= kHeight && y2 >= kHeight)) {
    return;
  }
  const bool xMajor = std::abs(x2 - x1) >= std::abs(y2 - y1);
  if (xMajor ? x2 < x1 : y2 < y1) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const int majorStart = xMajor ? x1 : y1;
  const int minorStart = xMajor ? y1 : x1;
  const int major = xMajor ? x2 - x1 : y2 - y1;
  const int minorSigned = xMajor ? y2 - y1 : x2 - x1;
  const int minor = std::abs(minorSigned);
  const int minorSign = minorSigned > 0 ? 1 : -1;
  const int majorLimit = xMajor ? kWidth : kHeight;
  const int minorLimit = xMajor ? kHeight : kWidth;

  // Steps i in [0, major] whose major coordinate is on the screen.
  long long first = std::max(-majorStart, 0);
  long long last = std::min(majorLimit - 1 - majorStart, major);

  // Minor moves m in [0, minor] that keep the minor coordinate on the screen,
  // turned into the steps that have them.
  const int moveLow = std::max(minorSign > 0 ? -minorStart : minorStart - (minorLimit - 1), 0);
  const int moveHigh = std::min(minorSign > 0 ? minorLimit - 1 - minorStart : minorStart, minor);
  if (moveLow > moveHigh) return;
  first = std::max(first, FirstStepWithMinor(moveLow, major, minor));
  last = std::min(last, FirstStepWithMinor(moveHigh + 1LL, major, minor) - 1);
  if (first > last) return;

  // Where the first step drawn stands, and its error term.
  const long long numerator = 2 * first * minor + major - 1;
  const int twiceMajor = 2 * major;
  const int move = static_cast<int>(numerator / twiceMajor);
  int error = static_cast<int>(numerator % twiceMajor);
  const int offset = static_cast<int>(first);
  const int x = xMajor ? x1 + offset : x1 + minorSign * move;
  const int y = xMajor ? y1 + minorSign * move : y1 + offset;

  const int majorStep = xMajor ? 1 : kWidth;
  const int minorStep = xMajor ? minorSign * kWidth : minorSign;
  const int twiceMinor = 2 * minor;
  const auto colour = static_cast<std::uint8_t>(colour_);
  std::uint8_t* pixel = &pixels_[y * kWidth + x];
  for (long long step = first;; ++step) {
    *pixel = colour;
    if (step == last) break;
    pixel += majorStep;
    error += twiceMinor;
    if (error >= twiceMajor) {
      error -= twiceMajor;
      pixel += minorStep;
    }
  }
  ++generation_;
}

// The midpoint circle: one octant computed, eight mirrored, each pixel
// clipped on its own. The 640×480 mode has square pixels, so the circle needs
// no aspect correction.
void GraphicsScreen::Circle(std::int16_t centreX, std::int16_t centreY, std::int16_t radius) {
  RequireOpen();
  const int r = radius;
  const int cx = centreX;
  const int cy = centreY;
  if (r < 0) return;
  DropTextsUnderBlack(cx - r, cy - r, cx + r, cy + r);
  if (cx + r < 0 || cx - r >= kWidth || cy + r < 0 || cy - r >= kHeight) return;
  const bool inside = cx - r >= 0 && cx + r < kWidth && cy - r >= 0 && cy + r < kHeight;
  auto plot = [&](int px, int py) {
    if (inside || OnScreen(px, py)) PutPixel(px, py);
  };
  int x = 0;
  int y = r;
  int decision = 1 - r;
  while (x <= y) {
    plot(cx + x, cy + y);
    plot(cx - x, cy + y);
    plot(cx + x, cy - y);
    plot(cx - x, cy - y);
    plot(cx + y, cy + x);
    plot(cx - y, cy + x);
    plot(cx + y, cy - x);
    plot(cx - y, cy - x);
    if (decision < 0) {
      decision += 2 * x + 3;
    } else {
      decision += 2 * (x - y) + 5;
      --y;
    }
    ++x;
  }
  ++generation_;
}

void GraphicsScreen::OutTextXY(std::int16_t x, std::int16_t y, std::string_view utf8) {
  RequireOpen();
  const std::string cp437 = Utf8ToCp437(utf8);
  const bool stroked = font_ == GraphicsFont::kTriplex && triplex_ != nullptr;
  GraphicsText text = stroked ? DrawStrokeText(x, y, cp437) : DrawBitmapText(x, y, cp437);
  if (text.width <= 0 || cp437.empty()) return;
  DropTextsIn(text.x, text.y, text.x + text.width - 1, text.y + text.height - 1);
  if (colour_ == 0) return;  // written in black: an eraser, not a text
  if (text.x >= kWidth || text.y >= kHeight || text.x + text.width <= 0 || text.y + text.height <= 0) return;
  text.colour = colour_;
  text.font = stroked ? GraphicsFont::kTriplex : GraphicsFont::kDefault;
  text.utf8 = std::string(utf8);
  texts_.push_back(std::move(text));
}

// One 8×8 glyph with its top left at (x, y): only the set bits are painted,
// each clipped on its own, so a character at the edge shows its visible part.
void GraphicsScreen::DrawBitmapGlyph(int x, int y, std::uint8_t code) {
  if (x >= kWidth || y >= kHeight || x + kBitmapCell <= 0 || y + kBitmapCell <= 0) return;
  const std::uint8_t* rows = &font8x8_[code * kDriverGlyphRows];
  for (int row = 0; row < kBitmapCell; ++row) {
    const std::uint8_t bits = rows[row];
    if (bits == 0) continue;
    for (int column = 0; column < kBitmapCell; ++column) {
      if ((bits & (0x80 >> column)) != 0 && OnScreen(x + column, y + row)) PutPixel(x + column, y + row);
    }
  }
  ++generation_;
}

GraphicsText GraphicsScreen::DrawBitmapText(int x, int y, std::string_view cp437) {
  GraphicsText box;
  box.x = x;
  box.y = y;
  box.width = static_cast<int>(cp437.size()) * kBitmapCell;
  box.height = kBitmapCell;
  for (const char code : cp437) {
    if (x >= kWidth) break;  // the rest lies beyond the right edge
    DrawBitmapGlyph(x, y, static_cast<std::uint8_t>(code));
    x += kBitmapCell;
  }
  return box;
}

// Stroked text with its top at y: the top of the font's tallest glyphs lies
// on row y, so nothing of the text reaches above it.
GraphicsText GraphicsScreen::DrawStrokeText(int x, int y, std::string_view cp437) {
  const StrokeFont& font = *triplex_;
  int pen = 0;  // Hershey units from x
  for (const char character : cp437) {
    const auto code = static_cast<std::uint8_t>(character);
    const StrokeGlyph* glyph = font.Glyph(code);
    if (glyph == nullptr) {
      DrawBitmapGlyph(x + ScaleStroke(pen), y + ScaleStroke(font.Baseline() - font.Top()) - kBitmapBaselineRow, code);
      pen += kMissingStrokeAdvance;
      continue;
    }
    const int originX = pen - glyph->left;
    for (const Stroke& stroke : glyph->strokes) {
      int fromX = x + ScaleStroke(originX + stroke.front().x);
      int fromY = y + ScaleStroke(stroke.front().y - font.Top());
      if (stroke.size() == 1) DrawLine(fromX, fromY, fromX, fromY);
      for (std::size_t i = 1; i < stroke.size(); ++i) {
        const int toX = x + ScaleStroke(originX + stroke[i].x);
        const int toY = y + ScaleStroke(stroke[i].y - font.Top());
        DrawLine(fromX, fromY, toX, toY);
        fromX = toX;
        fromY = toY;
      }
    }
    pen += glyph->Advance();
  }
  GraphicsText box;
  box.x = x;
  box.y = y;
  box.width = ScaleStroke(pen);
  box.height = ScaleStroke(font.Bottom() - font.Top()) + 1;
  return box;
}

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
// The graphics screen's two coordinate frames and the status strip.
//
// Both frames share the axes through the origin (300, 200), their arrowheads
// and the tick positions; they differ only in their labels. The function
// frame counts 25 pixels per unit of x and 10 per unit of f(x); the complex
// frame labels the same ticks in units of its own scale. Zero has no tick.

#include "graphics/frames.h"

#include <array>
#include <string_view>

#include "graphics/plotter.h"
#include "platform/pc_colours.h"

namespace quadrix {
namespace {

struct Segment {
  std::int16_t x1, y1, x2, y2;
};

// The axes and their arrowheads, in white.
constexpr std::array<Segment, 6> kAxes = {{
    {300, 1, 300, 400},  // vertical axis
    {1, 200, 600, 200},  // horizontal axis
    {595, 197, 600, 200},  // arrowhead of the horizontal axis, upper stroke
    {595, 203, 600, 200},  // arrowhead of the horizontal axis, lower stroke
    {297, 5, 300, 1},      // arrowhead of the vertical axis, left stroke
    {303, 5, 300, 1},      // arrowhead of the vertical axis, right stroke
}};

constexpr int kTickColour = colour::kLightCyan;  // ticks and labels
constexpr int kAxisColour = colour::kWhite;

constexpr int kModeSwitchMs = 200;

// Ticks on the vertical axis from (298, row) to (302, row), labelled at (305, row).
constexpr std::array<std::int16_t, 6> kVerticalTickRows = {50, 100, 150, 250, 300, 350};
constexpr std::int16_t kVerticalLabelColumn = 305;

// Ticks on the horizontal axis from (column, 198) to (column, 202), labelled
// at (label column, 205): centred under the tick for two-character labels.
struct HorizontalTick {
  std::int16_t column;
  std::int16_t labelColumn;
};
constexpr std::array<HorizontalTick, 10> kHorizontalTicks = {{
    {50, 40}, {100, 90}, {150, 140}, {200, 190}, {250, 240},
    {350, 345}, {400, 395}, {450, 445}, {500, 495}, {550, 545},
}};
constexpr std::int16_t kHorizontalLabelRow = 205;

struct FrameLabels {
  std::array<std::string_view, 6> vertical;     // top to bottom
  std::array<std::string_view, 10> horizontal;  // left to right
  std::string_view xAxisName;                   // at (600, 202), behind the arrowhead
  std::string_view yAxisName;                   // at (304, 1), beside the top of the axis
};

constexpr FrameLabels kFunctionLabels = {
    {"15", "10", "5", "-5", "-10", "-15"},
    {"-10", "-8", "-6", "-4", "-2", "2", "4", "6", "8", "10"},
    "x",
    "f(x)",
};

constexpr FrameLabels kComplexLabels = {
    {"30", "20", "10", "-10", "-20", "-30"},
    {"-25", "-20", "-15", "-10", "-5", "5", "10", "15", "20", "25"},
    "Re(a)",
    "Im(b)",
};

void DrawFrame(GraphicsState& p, const FrameLabels& labels) {
  GraphicsScreen& g = p.pc.graphics;
  g.SetColor(kAxisColour);
  g.SetTextStyle(GraphicsFont::kDefault, 0);
  for (const Segment& s : kAxes) g.Line(s.x1, s.y1, s.x2, s.y2);

  g.SetColor(kTickColour);
  for (std::size_t i = 0; i < kVerticalTickRows.size(); ++i) {
    const std::int16_t row = kVerticalTickRows[i];
    g.Line(298, row, 302, row);
    g.OutTextXY(kVerticalLabelColumn, row, labels.vertical[i]);
  }
  for (std::size_t i = 0; i < kHorizontalTicks.size(); ++i) {
    const HorizontalTick& tick = kHorizontalTicks[i];
    g.Line(tick.column, 198, tick.column, 202);
    g.OutTextXY(tick.labelColumn, kHorizontalLabelRow, labels.horizontal[i]);
  }
  g.OutTextXY(600, 202, labels.xAxisName);
  g.OutTextXY(304, 1, labels.yAxisName);
  g.SetColor(kAxisColour);
}

}  // namespace

// The outcome is not tested here: a screen that failed to open ends the
// program at the first drawing operation.
void OpenGraphics(GraphicsState& p) { p.pc.graphics.Open(); }

void DrawFunctionAxes(GraphicsState& p) { DrawFrame(p, kFunctionLabels); }

void DrawComplexAxes(GraphicsState& p) { DrawFrame(p, kComplexLabels); }

// The bottom left corner where the plotter writes "ich rechne..." and
// "SPACE drücken": eight rows of 100 pixels, one 8×8 text line.
void ClearStatusStrip(GraphicsState& p) {
  GraphicsScreen& g = p.pc.graphics;
  g.SetColor(colour::kBlack);
  for (std::int16_t y = 470; y <= 477; ++y) g.Line(1, y, 100, y);
  g.SetColor(kAxisColour);
}

void CloseGraphicsAfterSpace(GraphicsState& p, int colour, std::int16_t x, std::int16_t y, std::string_view prompt) {
  GraphicsScreen& g = p.pc.graphics;
  do {
    g.SetColor(colour);
    g.OutTextXY(x, y, prompt);
  } while (p.pc.keyboard.ReadKey() != keycode::kSpace);
  g.SetColor(colour::kWhite);
  g.Close();
  p.pc.clock.Delay(kModeSwitchMs);
}

}  // namespace quadrix

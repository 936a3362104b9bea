// SPDX-License-Identifier: GPL-3.0-or-later
// The two coordinate frames and the status strip, pixel for pixel. The 8×8
// font here paints every character as a full block, so a label shows as a
// solid box of 8 × 8 pixels per character and its place and length can be
// read off exactly.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/frames.h"
#include "graphics/graphics_state.h"
#include "graphics/plotter.h"
#include "platform/pc_colours.h"
#include "support/fake_host.h"
#include "support/memory_drivers.h"

namespace quadrix {
namespace {

using colour::kWhite;
constexpr int kCyan = 11;

struct Label {
  int x, y;
  std::string text;
};

// Where the labels of each frame stand, left to right and top to bottom.
std::vector<Label> LabelsOf(const std::vector<std::string>& vertical, const std::vector<std::string>& horizontal,
                            const std::string& xName, const std::string& yName) {
  std::vector<Label> labels;
  const int rows[] = {50, 100, 150, 250, 300, 350};
  for (int i = 0; i < 6; ++i) labels.push_back({305, rows[i], vertical[i]});
  const int columns[] = {40, 90, 140, 190, 240, 345, 395, 445, 495, 545};
  for (int i = 0; i < 10; ++i) labels.push_back({columns[i], 205, horizontal[i]});
  labels.push_back({600, 202, xName});
  labels.push_back({304, 1, yName});
  return labels;
}

class FramesTest : public ::testing::Test {
 protected:
  FramesTest() {
    drivers_.Put(kDriverFileName, MakeDriverFile(std::vector<std::uint8_t>(kDriverFontSize, 0xFF)));
    drivers_.PutFromBuild(kTriplexFileName);  // so that a stray triplex style would show
  }

  GraphicsScreen& screen() { return pc_.graphics; }
  int Count(int colour) {
    int count = 0;
    for (const std::uint8_t pixel : screen().Pixels()) count += pixel == colour;
    return count;
  }
  int Pixel(int x, int y) { return screen().Pixel(x, y); }

  void ExpectAxes() {
    // The axes cross at the origin, which has no tick.
    EXPECT_EQ(Pixel(300, 200), kWhite);
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{298, 200}, {302, 200}, {300, 198}, {300, 202}}) {
      EXPECT_EQ(Pixel(x, y), kWhite) << x << "," << y;
    }
    // Ends of the axes and strokes of the arrowheads.
    EXPECT_EQ(Pixel(300, 1), kWhite);
    EXPECT_EQ(Pixel(300, 400), kWhite);
    EXPECT_EQ(Pixel(300, 0), 0);
    EXPECT_EQ(Pixel(300, 401), 0);
    EXPECT_EQ(Pixel(1, 200), kWhite);
    EXPECT_EQ(Pixel(0, 200), 0);
    EXPECT_EQ(Pixel(600, 200), kWhite);
    EXPECT_EQ(Pixel(601, 200), 0);
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{
             {595, 197}, {598, 199}, {595, 203}, {598, 201}, {297, 5}, {299, 2}, {303, 5}, {301, 2}}) {
      EXPECT_EQ(Pixel(x, y), kWhite) << x << "," << y;
    }
    // Both axes (400 + 600 pixels, one shared), four arrowhead strokes (six
    // and five pixels long, each sharing its tip with an axis), less the 16
    // axis pixels that the ticks paint over.
    EXPECT_EQ(Count(kWhite), 999 + 2 * 5 + 2 * 4 - 16);
  }

  void ExpectTicksAndLabels(const std::vector<Label>& labels) {
    for (const int y : {50, 100, 150, 250, 300, 350}) {
      for (int x = 298; x <= 302; ++x) EXPECT_EQ(Pixel(x, y), kCyan) << x << "," << y;
      EXPECT_NE(Pixel(297, y), kCyan);
      EXPECT_NE(Pixel(303, y), kCyan);
    }
    for (const int x : {50, 100, 150, 200, 250, 350, 400, 450, 500, 550}) {
      for (int y = 198; y <= 202; ++y) EXPECT_EQ(Pixel(x, y), kCyan) << x << "," << y;
      EXPECT_NE(Pixel(x, 197), kCyan);
      EXPECT_NE(Pixel(x, 203), kCyan);
    }
    int labelPixels = 0;
    for (const Label& label : labels) {
      SCOPED_TRACE(label.text);
      const int width = 8 * static_cast<int>(label.text.size());
      int inBox = 0;
      for (int y = label.y; y < label.y + 8; ++y) {
        for (int x = label.x; x < label.x + width; ++x) inBox += Pixel(x, y) == kCyan;
      }
      EXPECT_EQ(inBox, width * 8);
      if (label.x > 0) {
        EXPECT_NE(Pixel(label.x - 1, label.y), kCyan);
      }
      if (label.x + width < GraphicsScreen::kWidth) {
        EXPECT_NE(Pixel(label.x + width, label.y), kCyan);
      }
      EXPECT_NE(Pixel(label.x, label.y + 8), kCyan);
      if (label.y > 0) {
        EXPECT_NE(Pixel(label.x, label.y - 1), kCyan);
      }
      labelPixels += width * 8;
    }
    EXPECT_EQ(Count(kCyan), 6 * 5 + 10 * 5 + labelPixels);
  }

  // The frame leaves colour 15 and the 8×8 font: a text now is a white block.
  void ExpectWhiteAnd8x8Afterwards() {
    EXPECT_EQ(screen().Color(), kWhite);
    screen().OutTextXY(400, 420, "A");
    int block = 0;
    for (int y = 420; y < 428; ++y) {
      for (int x = 400; x < 408; ++x) block += Pixel(x, y) == kWhite;
    }
    EXPECT_EQ(block, 64);
    EXPECT_EQ(Pixel(408, 420), 0);
  }

  testing::FakeHost host_;
  testing::MemoryDrivers drivers_;
  Pc pc_{host_, drivers_};
  GraphicsState state_{pc_};
};

TEST_F(FramesTest, FunctionFrame) {
  OpenGraphics(state_);
  ASSERT_TRUE(screen().IsOpen());
  screen().SetTextStyle(GraphicsFont::kTriplex, 0);
  screen().SetColor(4);
  DrawFunctionAxes(state_);
  ExpectAxes();
  ExpectTicksAndLabels(LabelsOf({"15", "10", "5", "-5", "-10", "-15"},
                                {"-10", "-8", "-6", "-4", "-2", "2", "4", "6", "8", "10"}, "x", "f(x)"));
  ExpectWhiteAnd8x8Afterwards();
}

TEST_F(FramesTest, ComplexFrame) {
  OpenGraphics(state_);
  screen().SetTextStyle(GraphicsFont::kTriplex, 0);
  DrawComplexAxes(state_);
  ExpectAxes();
  ExpectTicksAndLabels(LabelsOf({"30", "20", "10", "-10", "-20", "-30"},
                                {"-25", "-20", "-15", "-10", "-5", "5", "10", "15", "20", "25"}, "Re(a)", "Im(b)"));
  ExpectWhiteAnd8x8Afterwards();
}

TEST_F(FramesTest, ClearStatusStripPaintsColumns1To100OfRows470To477Black) {
  OpenGraphics(state_);
  screen().SetColor(14);
  for (std::int16_t y = 460; y < 480; ++y) screen().Line(0, y, 120, y);
  ClearStatusStrip(state_);
  int black = 0;
  for (int y = 460; y < 480; ++y) {
    for (int x = 0; x <= 120; ++x) {
      const bool strip = x >= 1 && x <= 100 && y >= 470 && y <= 477;
      black += Pixel(x, y) == 0;
      if (!strip) {
        EXPECT_EQ(Pixel(x, y), 14) << x << "," << y;
      }
    }
  }
  EXPECT_EQ(black, 100 * 8);
  EXPECT_EQ(screen().Color(), kWhite);
}

// OpenGraphics does not look at the outcome; the frame is the first drawing
// and ends the program with the service's message.
TEST_F(FramesTest, WithoutTheDriverTheFrameEndsTheProgram) {
  drivers_.files.clear();
  OpenGraphics(state_);
  EXPECT_FALSE(screen().IsOpen());
  try {
    DrawFunctionAxes(state_);
    FAIL() << "the frame was drawn without a graphics screen";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.code, 1);
  }
  EXPECT_EQ(pc_.text.RowText(1).substr(0, 51), "BGI Error: Graphics not initialized (use InitGraph)");
}

}  // namespace
}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/graphics_screen.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "support/fake_host.h"
#include "support/memory_drivers.h"

namespace quadrix {
namespace {

using testing::FakeHost;
using testing::MakeFont8x8;
using testing::MemoryDrivers;
using PixelSet = std::set<std::pair<int, int>>;

// Every pixel that is not black.
PixelSet DrawnPixels(const GraphicsScreen& screen) {
  // The set sorts by x and then y, which the clipping test relies on for its first and last
  // pixels. Colour is lost here: a line drawn in colour 0 would look like no line at all.
  PixelSet drawn;
  for (int y = 0; y < GraphicsScreen::kHeight; ++y) {
    for (int x = 0; x < GraphicsScreen::kWidth; ++x) {
      if (screen.Pixel(x, y) != 0) drawn.insert({x, y});
    }
  }
  return drawn;
}

// Lets expected pixels be worked out in unbounded coordinates and cut to the screen afterwards, so
// the expectation never depends on a clipping calculation.
PixelSet OnScreenOnly(const PixelSet& pixels) {
  PixelSet visible;
  for (const auto& [x, y] : pixels) {
    if (x >= 0 && x < GraphicsScreen::kWidth && y >= 0 && y < GraphicsScreen::kHeight) visible.insert({x, y});
  }
  return visible;
}

// The textbook Bresenham line, unclipped, stepping along the longer axis from
// the end with the smaller coordinate there; the minor coordinate moves when
// the error term is positive.
std::vector<std::pair<int, int>> ReferenceLine(int x1, int y1, int x2, int y2) {
  // A steep line has its axes swapped so that the loop can step along x in either case; the swap
  // is undone as each pixel is stored.
  const bool steep = std::abs(y2 - y1) > std::abs(x2 - x1);
  if (steep) {
    std::swap(x1, y1);
    std::swap(x2, y2);
  }
  // Ordering the ends makes a line and its reverse take the same path, including at ties, where
  // the direction of travel would otherwise decide the pixel.
  if (x1 > x2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const long long dx = x2 - x1;
  const long long dy = std::abs(y2 - y1);
  // A level line gets a step of -1, which does no harm: dy is 0, so the error term never becomes
  // positive and y stays put.
  const int yStep = y1 < y2 ? 1 : -1;
  // For (100,100)-(104,102), dx is 4 and dy is 2, so the term starts at 0 and alternates between 0
  // and 4. Zero is a tie and keeps y; 4 moves it after the pixel is stored. The rows are therefore
  // 100, 100, 101, 101, 102.
  long long decision = 2 * dy - dx;
  std::vector<std::pair<int, int>> pixels;
  for (int x = x1, y = y1; x <= x2; ++x) {
    pixels.push_back(steep ? std::pair{y, x} : std::pair{x, y});
    if (decision > 0) {
      y += yStep;
      decision -= 2 * dx;
    }
    decision += 2 * dy;
  }
  return pixels;
}

PixelSet ReferenceLinePixels(int x1, int y1, int x2, int y2) {
  const std::vector<std::pair<int, int>> line = ReferenceLine(x1, y1, x2, y2);
  return OnScreenOnly(PixelSet(line.begin(), line.end()));
}

// Gives each test a screen that is already open, with a valid driver file in memory. The file has
// to be stored before Open, which otherwise leaves the screen closed. The screen is declared last
// because it is built from the other three members.
class GraphicsScreenTest : public ::testing::Test {
 protected:
  GraphicsScreenTest() {
    drivers.Put(kDriverFileName, MakeDriverFile(MakeFont8x8({})));
    screen.Open();
  }

  PixelSet LinePixels(int x1, int y1, int x2, int y2) {
    // Clearing first leaves only this line's pixels in the result. The ends are narrowed to 16
    // bits, so callers must stay within -32768 to 32767, and the current colour must not be 0.
    screen.Clear();
    screen.Line(static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1), static_cast<std::int16_t>(x2),
                static_cast<std::int16_t>(y2));
    return DrawnPixels(screen);
  }

  FakeHost host;
  TextConsole text;
  MemoryDrivers drivers;
  GraphicsScreen screen{host, text, drivers};
};

TEST_F(GraphicsScreenTest, OpensClearedInWhiteAndReportsIt) {
  EXPECT_TRUE(screen.IsOpen());
  EXPECT_EQ(screen.Color(), 15);
  EXPECT_EQ(host.screenEvents, std::vector{ScreenEvent::kGraphicsOpened});

  // Changes both the colour and the picture, so that the second open has something to reset.
  screen.SetColor(4);
  screen.Line(0, 0, 639, 479);
  screen.Open();  // a second open starts from a black screen in white again
  EXPECT_TRUE(DrawnPixels(screen).empty());
  EXPECT_EQ(screen.Color(), 15);
}

TEST_F(GraphicsScreenTest, CloseBlanksTheTextScreenAndReportsIt) {
  // Moves the cursor and fills part of row 5 first; on an untouched console the checks for blanks
  // and the home position would prove nothing.
  text.GotoXY(10, 5);
  text.Write("Formular");
  screen.Close();

  EXPECT_FALSE(screen.IsOpen());
  EXPECT_EQ(host.screenEvents.back(), ScreenEvent::kGraphicsClosed);
  EXPECT_EQ(text.RowText(5), std::string(80, ' '));
  EXPECT_EQ(text.Cursor(), (TextPosition{1, 1}));
}

// Drawing without an open screen ends the program with the service's message.
TEST(GraphicsScreenFailure, EveryDrawingOperationNeedsAnOpenScreen) {
  const std::vector<std::pair<const char*, std::function<void(GraphicsScreen&)>>> operations = {
      {"Clear", [](GraphicsScreen& s) { s.Clear(); }},
      {"SetColor", [](GraphicsScreen& s) { s.SetColor(14); }},
      {"Line", [](GraphicsScreen& s) { s.Line(1, 1, 5, 5); }},
      {"Circle", [](GraphicsScreen& s) { s.Circle(300, 200, 50); }},
      {"OutTextXY", [](GraphicsScreen& s) { s.OutTextXY(1, 470, "SPACE drücken"); }},
      {"SetTextStyle", [](GraphicsScreen& s) { s.SetTextStyle(GraphicsFont::kTriplex, 0); }},
  };
  // Each with the reason the person running the program is told on stderr.
  struct BrokenDriver {
    const char* name;
    // Prepares an empty driver store for one case; doing nothing leaves the file missing.
    std::function<void(MemoryDrivers&)> breakDriver;
    const char* reason;
  };
  const std::vector<BrokenDriver> brokenDrivers = {
      {"no driver file", [](MemoryDrivers&) {}, "die Grafik ließ sich nicht öffnen: VGA640.DRV nicht gefunden"},
      {"not a driver", [](MemoryDrivers& d) { d.PutText(kDriverFileName, "MZ not a driver"); },
       "die Grafik ließ sich nicht öffnen: VGA640.DRV ist keine gültige Treiberdatei"},
      {"short driver",
       [](MemoryDrivers& d) {
         // A well-formed file less its last byte: it must be refused just like one with the wrong
         // contents.
         std::vector<std::uint8_t> file = MakeDriverFile(MakeFont8x8({}));
         file.pop_back();
         d.Put(kDriverFileName, file);
       },
       "die Grafik ließ sich nicht öffnen: VGA640.DRV ist keine gültige Treiberdatei"},
  };
  for (const auto& [driverCase, breakDriver, reason] : brokenDrivers) {
    for (const auto& [name, operation] : operations) {
      SCOPED_TRACE(std::string(driverCase) + ", " + name);
      // Everything is built anew for each pair, since the message is expected in row 1 and would
      // land lower on a console that already held one.
      FakeHost host;
      TextConsole text;
      MemoryDrivers drivers;
      breakDriver(drivers);
      GraphicsScreen screen(host, text, drivers);
      // Open reports no failure by itself: it returns with the screen closed and no event sent,
      // and the first drawing operation then ends the program.
      screen.Open();
      EXPECT_FALSE(screen.IsOpen());
      EXPECT_TRUE(host.screenEvents.empty());

      try {
        operation(screen);
        ADD_FAILURE() << "no ProgramExit";
      } catch (const ProgramExit& exit) {
        EXPECT_EQ(exit.code, 1);
        EXPECT_EQ(exit.reason, reason);
      }
      // The message is exactly 51 characters long; the rest of the row is not compared.
      EXPECT_EQ(text.RowText(1).substr(0, 51), "BGI Error: Graphics not initialized (use InitGraph)");
      EXPECT_EQ(text.Cursor(), (TextPosition{1, 2}));
    }
  }
}

TEST_F(GraphicsScreenTest, ClosedScreenFailsAgain) {
  screen.Close();
  EXPECT_THROW(screen.Line(0, 0, 1, 1), ProgramExit);
}

// Sloped lines in several octants, pinned pixel by pixel; a line and its
// reverse give the same pixels, both ends included.
TEST_F(GraphicsScreenTest, LinePixelsInEachDirection) {
  struct Case {
    int x1, y1, x2, y2;
    PixelSet pixels;
  };
  // The pixels are written out by hand instead of taken from ReferenceLine, so they also hold
  // where the reference and the screen might share a mistake.
  const std::vector<Case> cases = {
      {100, 100, 104, 102, {{100, 100}, {101, 100}, {102, 101}, {103, 101}, {104, 102}}},  // shallow, down
      {100, 104, 102, 100, {{102, 100}, {102, 101}, {101, 102}, {101, 103}, {100, 104}}},  // steep, up
      {100, 100, 103, 97, {{100, 100}, {101, 99}, {102, 98}, {103, 97}}},                  // diagonal
      {105, 100, 100, 101, {{100, 101}, {101, 101}, {102, 101}, {103, 100}, {104, 100}, {105, 100}}},
      {200, 50, 201, 55, {{200, 50}, {200, 51}, {200, 52}, {201, 53}, {201, 54}, {201, 55}}},  // steep, down
      // the function frame's upper arrowhead stroke
      {595, 197, 600, 200, {{595, 197}, {596, 198}, {597, 198}, {598, 199}, {599, 199}, {600, 200}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "(" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ")");
    EXPECT_EQ(LinePixels(c.x1, c.y1, c.x2, c.y2), c.pixels);
    EXPECT_EQ(LinePixels(c.x2, c.y2, c.x1, c.y1), c.pixels);
  }
}

TEST_F(GraphicsScreenTest, HorizontalAndVerticalLinesAreClippedToTheScreen) {
  struct Case {
    int x1, y1, x2, y2;
    int count;  // pixels on the screen
    std::pair<int, int> first, last;
  };
  const std::vector<Case> cases = {
      {5, 7, 1, 7, 5, {1, 7}, {5, 7}},
      {300, 1, 300, 400, 400, {300, 1}, {300, 400}},
      {-30000, 479, 30000, 479, 640, {0, 479}, {639, 479}},
      {639, -5, 639, 3, 4, {639, 0}, {639, 3}},
      {-3, 0, 2, 0, 3, {0, 0}, {2, 0}},
      {10, 470, 10, 32767, 10, {10, 470}, {10, 479}},
      {42, 42, 42, 42, 1, {42, 42}, {42, 42}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "(" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ")");
    const PixelSet drawn = LinePixels(c.x1, c.y1, c.x2, c.y2);
    // Must stop the case on a mismatch, because the next two checks dereference the ends of the
    // set, which is invalid when it is empty.
    ASSERT_EQ(static_cast<int>(drawn.size()), c.count);
    EXPECT_EQ(*drawn.begin(), c.first);
    EXPECT_EQ(*drawn.rbegin(), c.last);
    EXPECT_EQ(drawn, ReferenceLinePixels(c.x1, c.y1, c.x2, c.y2));
  }
  // Lines one pixel beyond each of the four edges, and a single point off the corner.
  for (const auto& [x1, y1, x2, y2] : std::vector<std::array<int, 4>>{
           {-1, -1, -1, 479}, {640, 0, 640, 479}, {0, -1, 639, -1}, {0, 480, 639, 480}, {-5, 480, -5, 480}}) {
    EXPECT_TRUE(LinePixels(x1, y1, x2, y2).empty()) << x1 << "," << y1 << " " << x2 << "," << y2;
  }
}

// A clipped line keeps exactly the on-screen pixels of the unclipped line.
TEST_F(GraphicsScreenTest, SlopedLinesClipToTheUnclippedLinesPixels) {
  // The line (100,-5)-(120,5) enters at (110,0) with an error term of 0. A clipped start has to
  // arrive at that same tie, or (111,0) would move to the next row.
  const std::vector<std::array<int, 4>> lines = {
      {-20, 100, 30, 110},     {620, 100, 660, 90},   {100, -20, 110, 30},    {100, 470, 90, 500},
      {-50, -40, 700, 530},    {-30000, -30000, 30000, 30000}, {-30000, 240, 30000, 250},
      {320, -30000, 321, 30000}, {700, -100, -100, 600}, {-1, 0, 639, 480},     {0, -1, 640, 479},
      {-10, 5, 5, -10},        {650, 470, 630, 490},  {-32768, 32767, 32767, -32768},
      {-100, 200, -50, 300},   {700, 10, 800, 20},    {10, 500, 20, 600},     {10, -100, 20, -1},
      // slopes of 1/2 and 2 entering exactly where the error term is even
      {100, -5, 120, 5},       {-6, 50, 6, 74},       {630, 470, 650, 480},   {635, 10, 645, 30},
  };
  for (const auto& [x1, y1, x2, y2] : lines) {
    SCOPED_TRACE(::testing::Message() << "(" << x1 << "," << y1 << ")-(" << x2 << "," << y2 << ")");
    EXPECT_EQ(LinePixels(x1, y1, x2, y2), ReferenceLinePixels(x1, y1, x2, y2));
  }

  // Random lines near the screen, around its edges, and over the whole 16-bit range.
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> near(-200, 840);
  std::uniform_int_distribution<int> wide(-32768, 32767);
  for (int i = 0; i < 2000; ++i) {
    auto pick = [&](bool farOut) { return farOut ? wide(random) : near(random); };
    // Every third line uses the whole 16-bit range; of those, the ones with odd i keep x2 near the
    // screen, so that a far line also ends close by.
    const bool farOut = i % 3 == 2;
    const int x1 = pick(farOut), y1 = pick(farOut), x2 = pick(farOut && i % 2 == 0), y2 = pick(farOut);
    std::array<std::uint8_t, GraphicsScreen::kWidth * GraphicsScreen::kHeight> expected{};
    for (const auto& [x, y] : ReferenceLine(x1, y1, x2, y2)) {
      if (x >= 0 && x < GraphicsScreen::kWidth && y >= 0 && y < GraphicsScreen::kHeight) {
        // Pixels are stored row by row, so (100,200) is at 200 * 640 + 100 = 128100. The value 15
        // relies on Clear leaving the white drawing colour alone.
        expected[y * GraphicsScreen::kWidth + x] = 15;
      }
    }
    screen.Clear();
    screen.Line(static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1), static_cast<std::int16_t>(x2),
                static_cast<std::int16_t>(y2));
    // Whole arrays are compared first because building two sets for each of 2000 lines is slow;
    // the sets are made only on a mismatch, to list the pixels that differ.
    if (screen.Pixels() != expected) {
      ASSERT_EQ(DrawnPixels(screen), ReferenceLinePixels(x1, y1, x2, y2))
          << "(" << x1 << "," << y1 << ")-(" << x2 << "," << y2 << ")";
    }
  }
}

TEST_F(GraphicsScreenTest, LineUsesTheDrawingColour) {
  screen.SetColor(12);
  screen.Line(1, 220, 299, 220);
  screen.SetColor(14);
  screen.Line(1, 1, 300, 200);
  EXPECT_EQ(screen.Pixel(1, 220), 12);
  EXPECT_EQ(screen.Pixel(299, 220), 12);
  // One past the right end: the end pixel is drawn and nothing beyond it. The second line stops at
  // row 200, so row 220 keeps the first colour.
  EXPECT_EQ(screen.Pixel(300, 220), 0);
  EXPECT_EQ(screen.Pixel(1, 1), 14);
  EXPECT_EQ(screen.Pixel(300, 200), 14);
}

TEST_F(GraphicsScreenTest, SmallCirclesPixelByPixel) {
  screen.Circle(100, 100, 3);
  EXPECT_EQ(DrawnPixels(screen), (PixelSet{{97, 99},  {97, 100}, {97, 101}, {98, 98},   {98, 102}, {99, 97},
                                           {99, 103}, {100, 97},  {100, 103}, {101, 97},  {101, 103}, {102, 98},
                                           {102, 102}, {103, 99},  {103, 100}, {103, 101}}));
  screen.Clear();
  // Radius 0 is a single pixel at the centre, while a negative radius draws nothing.
  screen.Circle(50, 60, 0);
  EXPECT_EQ(DrawnPixels(screen), (PixelSet{{50, 60}}));
  screen.Clear();
  screen.Circle(50, 60, -4);
  EXPECT_TRUE(DrawnPixels(screen).empty());
}

// A circle at an edge is the same circle as in the middle, cut at the edge.
TEST_F(GraphicsScreenTest, CirclesClipAtEachEdge) {
  constexpr int kRadius = 50;
  // Centred here the circle spans columns 270 to 370 and rows 190 to 290, so nothing is cut and it
  // can serve as the pattern for the others.
  screen.Circle(320, 240, kRadius);
  const PixelSet whole = DrawnPixels(screen);
  ASSERT_FALSE(whole.empty());
  for (const auto& [cx, cy] : std::vector<std::pair<int, int>>{
           {0, 240}, {639, 240}, {320, 0}, {320, 479}, {-30, -30}, {660, 500}, {2, 479}, {-50, 240}}) {
    SCOPED_TRACE(::testing::Message() << "centre (" << cx << "," << cy << ")");
    screen.Clear();
    screen.Circle(static_cast<std::int16_t>(cx), static_cast<std::int16_t>(cy), kRadius);
    PixelSet expected;
    // Moves the pattern to the new centre. For (0,240), a pixel at column 270 lands on -50 and is
    // dropped, and one at 370 lands on 50 and stays.
    for (const auto& [x, y] : whole) expected.insert({x - 320 + cx, y - 240 + cy});
    EXPECT_EQ(DrawnPixels(screen), OnScreenOnly(expected));
  }

  // Far off or huge: only pixels on the circle, and no fault.
  screen.Clear();
  screen.Circle(-30000, -30000, 100);
  EXPECT_TRUE(DrawnPixels(screen).empty());
  // The top is at row 32000 - 31800 = 200, but the bottom would be at 63800, beyond 16 bits, so
  // the coordinates need wider arithmetic.
  screen.Circle(320, 32000, 31800);  // its top arc crosses the screen around row 200
  const PixelSet arc = DrawnPixels(screen);
  ASSERT_FALSE(arc.empty());
  for (const auto& [x, y] : arc) EXPECT_NEAR(std::hypot(x - 320.0, y - 32000.0), 31800.0, 1.0) << x << "," << y;
}

TEST_F(GraphicsScreenTest, GenerationGrowsWithEveryDrawing) {
  const std::vector<std::function<void()>> drawings = {
      [&] { screen.Line(5, 5, 5, 5); },        [&] { screen.Line(1, 200, 600, 200); },
      [&] { screen.Line(300, 1, 300, 400); }, [&] { screen.Line(1, 1, 300, 200); },
      [&] { screen.Circle(300, 200, 50); },   [&] { screen.OutTextXY(1, 470, "x"); },
      [&] { screen.Clear(); },
  };
  for (std::size_t i = 0; i < drawings.size(); ++i) {
    // Read again before each drawing, so every one must raise the number itself, even a one-pixel
    // line or a Clear. By how much is left open.
    const std::uint64_t before = screen.Generation();
    drawings[i]();
    EXPECT_GT(screen.Generation(), before) << "drawing " << i;
  }
}

}  // namespace
}  // namespace quadrix

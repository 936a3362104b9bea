// SPDX-License-Identifier: GPL-3.0-or-later
// What each graphics mode sends through the terminal for the opening screen,
// a plot at the finest precision, waiting at the menu and a move of the
// animation's circle (the figures in README come from this test's output).

#if QUADRIX_HAVE_VTERM

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "kitty_decoder.h"
#include "pty_terminal.h"
#include "sixel_decoder.h"
#include "support/session.h"

namespace quadrix::testing {
namespace {

struct ModeCase {
  const char* name;
  const char* pictureStart;  // what begins each picture; null for symbols
};

std::size_t Count(std::string_view text, std::string_view part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// The terminal's picture is the PC's screen (at 80 × 25 cells of 10 × 20
// pixels both are 640 × 480, from column 9): the pictures painted over each
// other, as the terminal keeps them.
// In symbols, the picture's text symbolsText stands for it.
bool ShowsPicture(const ModeCase& mode, const PtyTerminal& terminal, const GraphicsScreen& screen,
                  std::string_view symbolsText = "SPACE drücken") {
  const std::string_view name = mode.name;
  if (name == "symbols") return terminal.ScreenText().find(symbolsText) != std::string::npos;
  if (name == "sixel") {
    // From the last whole picture on: its cursor move and the updates after it.
    const std::size_t whole = terminal.Output().rfind("\"1;1;640;480");
    if (whole == std::string::npos) return false;
    const std::size_t from = terminal.Output().rfind("\x1b[", whole);
    const SixelCanvas canvas = PaintSixels(std::string_view(terminal.Output()).substr(from), 80, 25, 10, 20);
    return CanvasShows(canvas, screen.Pixels().data(), 80, 0, 1);
  }
  const KittyCanvas canvas = PaintKittyPictures(terminal.Output(), 80, 25, 10, 20);
  for (int y = 0; y < GraphicsScreen::kHeight; ++y) {
    for (int x = 0; x < GraphicsScreen::kWidth; ++x) {
      if (canvas.At(80 + x, y) != screen.Pixels()[static_cast<std::size_t>(y) * GraphicsScreen::kWidth + x]) return false;
    }
  }
  return true;
}

class BytesSent : public ::testing::TestWithParam<ModeCase> {};

PtyOptions ModeOptions(const ModeCase& mode) {
  PtyOptions options;
  options.arguments.push_back(std::string("--graphics=") + mode.name);
  options.pixelWidth = 800;  // cells of 10 × 20
  options.pixelHeight = 500;
  return options;
}

TEST_P(BytesSent, ForTheOpeningScreenAFinePlotAndAtTheMenu) {
  const ModeCase& mode = GetParam();
  PtyTerminal terminal(ModeOptions(mode));

  // The opening screen redraws its box about 33 times a second: over a slow
  // link the terminal gets at most what it can take.
  ASSERT_TRUE(terminal.WaitForText("Press RETURN to start", 30000)) << terminal.ScreenText();
  terminal.ReadFor(500);
  constexpr int kOpeningMs = 3000;
  const std::size_t openingStart = terminal.Output().size();
  terminal.ReadFor(kOpeningMs);
  const std::size_t openingPerSecond = (terminal.Output().size() - openingStart) * 1000 / kOpeningMs;
  EXPECT_LE(openingPerSecond, 2048u);
  EXPECT_GT(openingPerSecond, 100u) << "the box still changes colour";

  // At the menu: the dedication on row 1 blinks, nothing else changes.
  terminal.Type(" ");
  ASSERT_TRUE(terminal.WaitForText("> 1 <"));
  terminal.ReadFor(500);
  constexpr int kIdleMs = 6000;
  const std::size_t menuStart = terminal.Output().size();
  terminal.ReadFor(kIdleMs);
  const std::size_t idlePerMinute = (terminal.Output().size() - menuStart) * (60000 / kIdleMs);

  // The quintic at precision "9": 2,600,001 points.
  Session session;
  session.Run(" 21{Enter}2{Enter}3{Enter}4{Enter}5{Enter}6{Enter}-1{Enter}1{Enter} 9");
  ASSERT_TRUE(session.pc().graphics.IsOpen());
  terminal.Type("21\r2\r3\r4\r5\r6\r-1\r1\r ");
  terminal.ReadFor(1500);
  const std::size_t plotStart = terminal.Output().size();
  terminal.Type("9");
  ASSERT_TRUE(terminal.WaitUntil([&] { return ShowsPicture(mode, terminal, session.pc().graphics); }, 90000))
      << mode.name;
  terminal.ReadFor(1000);
  const std::string_view plot = std::string_view(terminal.Output()).substr(plotStart);
  const std::size_t pictures = mode.pictureStart ? Count(plot, mode.pictureStart) : 0;
  std::printf(
      "bytes sent, %s: the opening screen %zu a second, plot at precision 9 %zu (%zu pictures), a minute at the menu "
      "%zu\n",
      mode.name, openingPerSecond, plot.size(), pictures, idlePerMinute);

  EXPECT_LT(idlePerMinute, 60000u);
  if (pictures > 0) {
    EXPECT_LT(plot.size() / pictures, 30000u) << "bytes a picture";
  } else {
    EXPECT_LT(plot.size(), 150000u);
  }
}

// A move of the circle sends what changed (in sixel only the changed pixels,
// in kitty a patch), after which the terminal shows the headless picture.
TEST_P(BytesSent, ForAnAnimationMove) {
  const ModeCase& mode = GetParam();
  Session before, after;
  before.Run(" 9");
  after.Run(" 96");
  PtyTerminal terminal(ModeOptions(mode));
  terminal.Type(" 9");
  constexpr std::string_view kKeyLine = "8:oben";
  ASSERT_TRUE(terminal.WaitUntil([&] { return ShowsPicture(mode, terminal, before.pc().graphics, kKeyLine); }, 30000));
  terminal.ReadFor(500);
  const std::size_t start = terminal.Output().size();
  terminal.Type("6");
  if (std::string_view(mode.name) == "symbols") {
    terminal.ReadFor(1000);
  } else {
    ASSERT_TRUE(terminal.WaitUntil([&] { return ShowsPicture(mode, terminal, after.pc().graphics); }, 30000));
    terminal.ReadFor(500);
  }
  const std::size_t sent = terminal.Output().size() - start;
  std::printf("bytes sent, %s: an animation move %zu\n", mode.name, sent);
  EXPECT_GT(sent, 0u);
  if (std::string_view(mode.name) != "symbols") {
    EXPECT_LE(sent, 1536u);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, BytesSent,
                         ::testing::Values(ModeCase{"symbols", nullptr}, ModeCase{"sixel", "\x1bP"},
                                           ModeCase{"kitty", "\x1b_Ga=T"}),
                         [](const ::testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quadrix::testing

#endif  // QUADRIX_HAVE_VTERM

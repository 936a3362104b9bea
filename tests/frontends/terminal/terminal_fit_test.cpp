// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal front-end on terminals that are not the developer's own: a
// pty that tells no pixel size, a light background, the C locale, the Linux
// console. (What goes over a slow link: terminal_bytes_test.cpp.)

#if QUADRIX_HAVE_VTERM

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <set>
#include <string>

#include "frontends/terminal/ascii_glyphs.h"
#include "frontends/terminal/graphics_view.h"
#include "frontends/terminal/picture_texts.h"
#include "pty_terminal.h"
#include "sixel_decoder.h"
#include "support/session.h"

namespace quadrix::testing {
namespace {

constexpr int kWidth = GraphicsScreen::kWidth;
constexpr int kHeight = GraphicsScreen::kHeight;

// The signum picture: axes with their numbers, the V, "SPACE drücken".
constexpr const char* kSignumTyped = " 7";

PtyOptions SixelOptions() {
  PtyOptions options;
  options.arguments.push_back("--graphics=sixel");
  return options;
}

// The sixel pictures sent so far, painted over each other, show the PC's
// screen at the given place, pixel for pixel (each PC pixel factor × factor).
bool SixelShows(const PtyTerminal& terminal, const GraphicsScreen& screen, int cellWidth, int cellHeight, int left,
                int top, int factor) {
  return CanvasShows(PaintSixels(terminal.Output(), 80, 25, cellWidth, cellHeight), screen.Pixels().data(), left, top,
                     factor);
}

struct CellSizeCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> replies;
  int cellWidth, cellHeight;  // as the terminal draws them
  int factor;                 // the picture's expected enlargement, 0: smaller than the PC's screen
};

class SixelSize : public ::testing::TestWithParam<CellSizeCase> {};

// The pty tells no pixel size. Asked, the terminal tells its cell or its
// text area, and the picture is the PC's screen enlarged by a whole factor
// to fit it and the largest sixel picture the terminal answers (1000 × 1000,
// xterm's default, where it answers none). When it tells nothing, a picture
// for 80 × 24 cells of 6 × 12 pixels, smaller than any terminal font in use
// draws them, would be smaller than the PC's screen, its texts unreadable:
// the screen is drawn in symbols, its texts in characters.
TEST_P(SixelSize, FromTheTerminalsAnswerOrSmallEnoughToFit) {
  const CellSizeCase& c = GetParam();
  Session session;
  session.Run(kSignumTyped);
  PtyOptions options = SixelOptions();
  options.replies = c.replies;
  PtyTerminal terminal(options);
  terminal.Type(kSignumTyped);
  if (c.factor == 0) {
    ASSERT_TRUE(terminal.WaitForText("SPACE drücken", 30000)) << terminal.ScreenText();
    terminal.ReadFor(500);
    EXPECT_FALSE(DecodeFirstSixel(terminal.Output()).has_value());
    return;
  }
  ASSERT_TRUE(terminal.WaitUntil([&] { return DecodeFirstSixel(terminal.Output()).has_value(); }, 30000));
  terminal.ReadFor(500);
  const std::optional<SixelImage> image = DecodeFirstSixel(terminal.Output());
  ASSERT_TRUE(image.has_value());
  EXPECT_LE(image->width, 80 * c.cellWidth);
  EXPECT_LE(image->height, 24 * c.cellHeight);
  ASSERT_EQ(image->width, kWidth * c.factor);
  ASSERT_EQ(image->height, kHeight * c.factor);
  const int columns = (image->width + c.cellWidth - 1) / c.cellWidth;
  const int rows = (image->height + c.cellHeight - 1) / c.cellHeight;
  EXPECT_TRUE(SixelShows(terminal, session.pc().graphics, c.cellWidth, c.cellHeight, (80 - columns) / 2 * c.cellWidth,
                         (24 - rows) / 2 * c.cellHeight, c.factor));
}

INSTANTIATE_TEST_SUITE_P(
    Replies, SixelSize,
    ::testing::Values(CellSizeCase{"None", {}, 6, 12, 0},
                      CellSizeCase{"CellSize", {{"\x1b[16t", "\x1b[6;20;10t"}}, 10, 20, 1},
                      CellSizeCase{"TextAreaNoLimitAnswered", {{"\x1b[14t", "\x1b[4;1216;1980t"}}, 24, 48, 1},
                      CellSizeCase{"TextAreaLimitAnswered",
                                   {{"\x1b[14t", "\x1b[4;1216;1980t"}, {"\x1b[?2;1;0S", "\x1b[?2;0;2000;2000S"}},
                                   24,
                                   48,
                                   2}),
    [](const ::testing::TestParamInfo<CellSizeCase>& info) { return std::string(info.param.name); });

// mlterm (its MLTERM variable) blanks the cells a sixel covers: after the
// first picture every update is opaque, and the pictures sent still add up
// to the PC's screen.
TEST(TerminalFitTest, MltermGetsOpaqueSixelUpdates) {
  Session session;
  session.Run(kSignumTyped);
  PtyOptions options = SixelOptions();
  options.environment.push_back("MLTERM=3.9.3");
  options.pixelWidth = 800;
  options.pixelHeight = 500;
  PtyTerminal terminal(options);
  terminal.Type(kSignumTyped);
  ASSERT_TRUE(terminal.WaitUntil([&] { return SixelShows(terminal, session.pc().graphics, 10, 20, 80, 0, 1); }, 30000));
  int sixels = 0, transparent = 0;
  const std::string& output = terminal.Output();
  for (std::size_t at = output.find("\x1bP0;"); at != std::string::npos; at = output.find("\x1bP0;", at + 1)) {
    ++sixels;
    transparent += output.compare(at, 8, "\x1bP0;0;0q") != 0;
  }
  EXPECT_GE(sixels, 2) << "the cleared screen, then the picture drawn on it";
  EXPECT_EQ(transparent, 0);
}

// On a light terminal the cells around a picture (and under it) have the
// PC's black, not the terminal's white.
TEST(TerminalFitTest, PicturesSitOnThePcsBlack) {
  for (const char* mode : {"--graphics=sixel", "--graphics=kitty"}) {
    PtyOptions options;
    options.arguments.push_back(mode);
    options.pixelWidth = 800;
    options.pixelHeight = 500;
    options.lightBackground = true;
    PtyTerminal terminal(options);
    terminal.Type(kSignumTyped);
    ASSERT_TRUE(terminal.WaitUntil(
        [&] { return terminal.Output().find("\x1bP0;1;0q") != std::string::npos ||
                     terminal.Output().find("\x1b_Ga=T") != std::string::npos; },
        30000));
    terminal.ReadFor(300);
    int light = 0;
    for (int row = 1; row <= 25; ++row) {
      for (int column = 1; column <= 80; ++column) light += terminal.PcBackground(column, row) != 0;
    }
    EXPECT_EQ(light, 0) << mode;
  }
}

// The cells the texts take in symbols mode, as the terminal shows them.
std::set<std::pair<int, int>> TextCells(const GraphicsScreen& screen, bool spelt) {
  std::vector<GraphicsText> texts = screen.Texts();
  if (spelt) {
    for (GraphicsText& text : texts) text.utf8 = AsciiText(text.utf8);
  }
  std::set<std::pair<int, int>> cells;
  const CellArea area = FitPicture(TerminalSize{80, 25, 0, 0}, GraphicsMode::kSymbols);
  for (const PlacedText& text : PlaceTexts(texts, area, 80)) {
    for (int i = 0; i < static_cast<int>(text.glyphs.size()); ++i) cells.insert({text.column + i + 1, text.row + 1});
  }
  return cells;
}

// The picture's cells outside the texts: how many are drawn (not blank), and
// each one whose glyph the mode must not use, described.
struct CurveCells {
  int drawn = 0;
  std::string wrong;
};
CurveCells CheckCurveCells(const PtyTerminal& terminal, const std::set<std::pair<int, int>>& textCells,
                           const std::function<bool(char32_t)>& allowed, const std::function<std::string(char32_t)>& shown) {
  CurveCells cells;
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      if (textCells.contains({column, row})) continue;
      const char32_t glyph = terminal.Glyph(column, row);
      cells.drawn += glyph != U' ';
      if (!allowed(glyph)) cells.wrong += shown(glyph) + " at " + std::to_string(column) + "," + std::to_string(row) + "\n";
    }
  }
  return cells;
}

// In the C locale the curve is drawn in punctuation only, so no axis reads
// as a column of digits beside its numbers, and the texts are spelt the
// German way.
TEST(TerminalFitTest, AsciiPicturesHoldNoLettersOrDigitsOutsideTheTexts) {
  Session session;
  session.Run(kSignumTyped);
  const std::set<std::pair<int, int>> textCells = TextCells(session.pc().graphics, true);
  PtyOptions options;
  options.arguments.push_back("--graphics=symbols");
  options.environment = {"TERM=xterm-256color", "COLORTERM=truecolor", "LC_ALL=C"};
  PtyTerminal terminal(options);
  terminal.Type(kSignumTyped);
  ASSERT_TRUE(terminal.WaitForText("SPACE druecken", 30000)) << terminal.ScreenText();
  terminal.ReadFor(300);
  const CurveCells cells = CheckCurveCells(
      terminal, textCells, [](char32_t glyph) { return !(glyph < 0x80 && std::isalnum(static_cast<int>(glyph))); },
      [](char32_t glyph) { return std::string(1, static_cast<char>(glyph)); });
  EXPECT_EQ(cells.wrong, "") << terminal.ScreenText();
  EXPECT_GT(cells.drawn, 100) << "the axes and the V";
  for (const char byte : terminal.Output()) ASSERT_EQ(static_cast<unsigned char>(byte) & 0x80, 0);
}

// The Linux console's fonts have no Braille: there the picture is made of
// the block and shade characters of code page 437.
TEST(TerminalFitTest, LinuxConsoleGetsBlocksInsteadOfBraille) {
  Session session;
  session.Run(" 6");  // x · sin x
  const std::set<std::pair<int, int>> textCells = TextCells(session.pc().graphics, false);
  PtyOptions options;
  options.arguments.push_back("--graphics=symbols");
  options.environment = {"TERM=linux"};
  PtyTerminal terminal(options);
  terminal.Type(" 6");
  ASSERT_TRUE(terminal.WaitForText("SPACE drücken", 30000)) << terminal.ScreenText();
  terminal.ReadFor(500);
  for (const char* braille : {"\xE2\xA0", "\xE2\xA1", "\xE2\xA2", "\xE2\xA3"}) {
    EXPECT_EQ(terminal.Output().find(braille), std::string::npos) << "a Braille character was sent";
  }
  const std::u32string blocks = U" ▀▄█▌▐░▒▓";
  const CurveCells cells = CheckCurveCells(
      terminal, textCells, [&](char32_t glyph) { return blocks.find(glyph) != std::u32string::npos; },
      [](char32_t glyph) { return "U+" + std::to_string(static_cast<std::uint32_t>(glyph)); });
  EXPECT_EQ(cells.wrong, "") << terminal.ScreenText();
  EXPECT_GT(cells.drawn, 150) << "the curve and the axes with their ticks";
}

}  // namespace
}  // namespace quadrix::testing

#endif  // QUADRIX_HAVE_VTERM

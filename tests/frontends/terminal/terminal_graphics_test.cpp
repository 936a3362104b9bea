// SPDX-License-Identifier: GPL-3.0-or-later
// The graphics screens run in a pseudo-terminal: texts as characters in
// symbols mode, the exact colours and the picture in sixel mode.

#if QUADRIX_HAVE_VTERM

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "frontends/terminal/graphics_view.h"
#include "frontends/terminal/picture_texts.h"
#include "platform/cp437.h"
#include "pty_terminal.h"
#include "sixel_decoder.h"
#include "support/session.h"

namespace quadrix::testing {
namespace {

struct PictureCase {
  const char* name;
  std::string typed;      // into the terminal
  std::string keyScript;  // the same for a headless run
  std::string mustShow;   // a text that has to be readable
};

const PictureCase kPictures[] = {
    {"Signum", " 7", " 7", "SPACE drücken"},
    {"Plot", " 21\r2\r3\r4\r5\r6\r-1\r1\r 5", " 21{Enter}2{Enter}3{Enter}4{Enter}5{Enter}6{Enter}-1{Enter}1{Enter} 5",
     "SPACE drücken"},
    {"Animation", " 9", " 9", "8:oben     4:links     6:rechts      2:unten     +,- :Radius       Q:Ende"},
};

std::string PictureName(const ::testing::TestParamInfo<PictureCase>& info) { return info.param.name; }

// Every text the headless run has on its graphics screen, in its colour at
// its cells; "" when the terminal shows them all.
std::string MissingTexts(const PtyTerminal& terminal, const GraphicsScreen& screen) {
  const TerminalSize size{80, 25, 0, 0};
  std::string missing;
  for (const PlacedText& text : PlaceTexts(screen.Texts(), FitPicture(size, GraphicsMode::kSymbols), size.columns)) {
    for (std::size_t i = 0; i < text.glyphs.size(); ++i) {
      const int column = text.column + static_cast<int>(i) + 1, row = text.row + 1;
      if (terminal.Glyph(column, row) == text.glyphs[i] && terminal.PcForeground(column, row) == text.colour) continue;
      std::string glyphs;
      for (const char32_t glyph : text.glyphs) AppendUtf8(glyphs, glyph);
      missing += "\"" + glyphs + "\" at " + std::to_string(column) + "," + std::to_string(row) + "\n";
      break;
    }
  }
  return missing;
}

class SymbolsShowTexts : public ::testing::TestWithParam<PictureCase> {};

TEST_P(SymbolsShowTexts, InTheirColoursAtTheirCells) {
  Session session;
  session.Run(GetParam().keyScript);
  ASSERT_TRUE(session.pc().graphics.IsOpen());
  ASSERT_FALSE(session.pc().graphics.Texts().empty());
  for (const std::vector<std::string>& environment :
       {std::vector<std::string>{"TERM=xterm-256color", "COLORTERM=truecolor"}, {"TERM=xterm"}}) {
    PtyOptions options;
    options.arguments.push_back("--graphics=symbols");
    options.environment = environment;
    PtyTerminal terminal(options);
    terminal.Type(GetParam().typed);
    std::string missing;
    EXPECT_TRUE(terminal.WaitUntil([&] { return (missing = MissingTexts(terminal, session.pc().graphics)).empty(); },
                                   30000))
        << environment[0] << ":\n" << missing << terminal.ScreenText();
    EXPECT_NE(terminal.ScreenText().find(GetParam().mustShow), std::string::npos) << terminal.ScreenText();
  }
}

INSTANTIATE_TEST_SUITE_P(Pictures, SymbolsShowTexts, ::testing::ValuesIn(kPictures), PictureName);

// The sixel image is the PC's screen pixel for pixel (at 80 × 25 cells of
// 10 × 20 pixels it is 640 × 480, from column 9), with one register for each
// PC colour on it, set to that colour.
TEST(SixelPicture, IsTheHeadlessPictureInThePcColours) {
  Session session;
  session.Run(" 7");
  const GraphicsScreen& screen = session.pc().graphics;
  ASSERT_TRUE(screen.IsOpen());

  PtyOptions options;
  options.arguments.push_back("--graphics=sixel");
  options.pixelWidth = 800;
  options.pixelHeight = 500;
  PtyTerminal terminal(options);
  terminal.Type(" 7");
  ASSERT_TRUE(terminal.WaitUntil(
      [&] { return CanvasShows(PaintSixels(terminal.Output(), 80, 25, 10, 20), screen.Pixels().data(), 80, 0, 1); },
      30000));
  const std::optional<SixelImage> image = DecodeFirstSixel(terminal.Output());
  ASSERT_TRUE(image.has_value());
  ASSERT_EQ(image->width, GraphicsScreen::kWidth);
  ASSERT_EQ(image->height, GraphicsScreen::kHeight);

  std::set<int> used;
  for (const std::uint8_t colour : screen.Pixels()) used.insert(colour);
  // The registers of every image sent: the first whole one (the cleared
  // screen) and the updates that drew the picture on it.
  std::set<int> defined;
  const std::string_view output = terminal.Output();
  for (std::size_t at = output.find("\x1bP"); at != std::string_view::npos; at = output.find("\x1bP", at + 2)) {
    const std::optional<SixelImage> part = DecodeLastSixel(output.substr(0, output.find("\x1b\\", at) + 2));
    ASSERT_TRUE(part.has_value());
    for (const auto& [index, rgb] : part->registers) {
      defined.insert(index);
      EXPECT_EQ(NearestPcColour(rgb), index);
      for (int channel = 0; channel < 3; ++channel) {
        EXPECT_NEAR(rgb[channel], kVgaPalette[index][channel], 2) << "register " << index;  // sixel speaks percent
      }
    }
  }
  EXPECT_EQ(defined, used);
}

}  // namespace
}  // namespace quadrix::testing

#endif  // QUADRIX_HAVE_VTERM

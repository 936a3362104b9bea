// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/stroke_font.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace quadrix {
namespace {

// Three records for the codes 32, 33 and 34: a blank; a glyph with a pen-up
// whose record continues on a second line; one with CR LF line ends.
// Coordinates count from 'R': 'J' is -8, 'Z' 8, 'N' -4, 'V' 4, 'F' -12.
constexpr std::string_view kSmallFont =
    "12345  1JZ\n"
    "    2  6NVRFRM R\n"
    "RORP\n"
    "    3  3JZNFVF\r\n";

TEST(StrokeFont, ReadsBoundsStrokesPenUpsAndContinuationLines) {
  const std::optional<StrokeFont> font = StrokeFont::Parse(kSmallFont);
  ASSERT_TRUE(font.has_value());

  const StrokeGlyph* blank = font->Glyph(' ');
  ASSERT_NE(blank, nullptr);
  EXPECT_EQ(blank->left, -8);
  EXPECT_EQ(blank->right, 8);
  EXPECT_EQ(blank->Advance(), 16);
  EXPECT_TRUE(blank->strokes.empty());

  const StrokeGlyph* bang = font->Glyph('!');
  ASSERT_NE(bang, nullptr);
  EXPECT_EQ(bang->left, -4);
  EXPECT_EQ(bang->right, 4);
  EXPECT_EQ(bang->strokes, (std::vector<Stroke>{{{0, -12}, {0, -5}}, {{0, -3}, {0, -2}}}));

  const StrokeGlyph* quote = font->Glyph('"');
  ASSERT_NE(quote, nullptr);
  EXPECT_EQ(quote->strokes, (std::vector<Stroke>{{{-4, -12}, {4, -12}}}));

  EXPECT_EQ(font->Glyph('#'), nullptr);  // beyond the file's records
  EXPECT_EQ(font->Glyph(31), nullptr);
  EXPECT_EQ(font->Glyph(0x81), nullptr);
  EXPECT_EQ(font->Top(), -12);
  EXPECT_EQ(font->Bottom(), -2);
}

TEST(StrokeFont, RejectsMalformedFiles) {
  const std::vector<std::pair<const char*, std::string_view>> bad = {
      {"empty", ""},
      {"blank lines only", "\n   \n"},
      {"header too short", "    1 "},
      {"count not a number", "    1  xJZ\n"},
      {"count zero", "    1  0\n"},
      {"glyph number not a number", "  a 1  1JZ\n"},
      {"ends inside a record", "    1  3JZRF\n"},
      {"more pairs than counted", "    1  1JZRF\n"},
      {"control character", "    1  2JZ\x01R\n"},
      {"good record then a bad one", "    1  1JZ\n    2  2JZ\n"},
  };
  for (const auto& [reason, text] : bad) EXPECT_FALSE(StrokeFont::Parse(text).has_value()) << reason;
}

// The triplex font the build copies into DRV: 96 records from the blank on.
TEST(StrokeFont, ReadsTheBuildsTriplexFont) {
  std::ifstream in("DRV/TRIPLEX.JHF", std::ios::binary);
  ASSERT_TRUE(in) << "DRV/TRIPLEX.JHF is missing from the build directory";
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  const std::optional<StrokeFont> font = StrokeFont::Parse(text);
  ASSERT_TRUE(font.has_value());

  for (int code = StrokeFont::kFirstCode; code <= StrokeFont::kLastCode; ++code) {
    EXPECT_NE(font->Glyph(static_cast<std::uint8_t>(code)), nullptr) << code;
  }
  const StrokeGlyph* a = font->Glyph('A');
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->Advance(), 20);
  EXPECT_EQ(font->CapTop(), -12);
  EXPECT_EQ(font->Baseline(), 9);
  EXPECT_EQ(font->Top(), -16);  // brackets and the bar
  EXPECT_EQ(font->Bottom(), 16);
}

}  // namespace
}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
// The baked PC fonts: the 9×16 text-mode table and the 8×8 font of the
// graphics driver file, checked against the character ROM's properties.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/driver_format.h"
#include "render/vga_font.h"

namespace quadrix {
namespace {

// A glyph cell of either font, pixel by pixel (column 0 at the left).
class GlyphView {
 public:
  virtual ~GlyphView() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual bool Pixel(int code, int column, int row) const = 0;

  bool Blank(int code) const {
    for (int row = 0; row < Height(); ++row)
      for (int column = 0; column < Width(); ++column)
        if (Pixel(code, column, row)) return false;
    return true;
  }
  // Which rows are set in one column, as a bit mask (bit n = row n).
  std::uint32_t ColumnProfile(int code, int column) const {
    std::uint32_t profile = 0;
    for (int row = 0; row < Height(); ++row)
      if (Pixel(code, column, row)) profile |= 1u << row;
    return profile;
  }
  // Which columns are set in one row, as a bit mask (bit n = column n).
  std::uint32_t RowProfile(int code, int row) const {
    std::uint32_t profile = 0;
    for (int column = 0; column < Width(); ++column)
      if (Pixel(code, column, row)) profile |= 1u << column;
    return profile;
  }
};

class VgaGlyphs : public GlyphView {
 public:
  int Width() const override { return kVgaGlyphWidth; }
  int Height() const override { return kVgaGlyphHeight; }
  bool Pixel(int code, int column, int row) const override {
    return ((kVgaGlyphs9x16[code][row] >> (kVgaGlyphWidth - 1 - column)) & 1) != 0;
  }
};

std::vector<std::uint8_t> ReadBakedDriver() {
  std::ifstream in("DRV/VGA640.DRV", std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class DriverGlyphs : public GlyphView {
 public:
  explicit DriverGlyphs(std::vector<std::uint8_t> font) : font_(std::move(font)) {}
  int Width() const override { return 8; }
  int Height() const override { return 8; }
  bool Pixel(int code, int column, int row) const override {
    return ((font_[code * 8 + row] >> (7 - column)) & 1) != 0;
  }

 private:
  std::vector<std::uint8_t> font_;
};

// How a box-drawing glyph leaves its cell on each side: 0 not at all,
// 1 with a single line, 2 with a double line.
struct BoxGlyph {
  int code;
  int left, right, up, down;
};

// Code page 437's box-drawing block, read off the Unicode names of its glyphs.
constexpr BoxGlyph kBoxGlyphs[] = {
    {0xB3, 0, 0, 1, 1}, {0xB4, 1, 0, 1, 1}, {0xB5, 2, 0, 1, 1}, {0xB6, 1, 0, 2, 2},  // │ ┤ ╡ ╢
    {0xB7, 1, 0, 0, 2}, {0xB8, 2, 0, 0, 1}, {0xB9, 2, 0, 2, 2}, {0xBA, 0, 0, 2, 2},  // ╖ ╕ ╣ ║
    {0xBB, 2, 0, 0, 2}, {0xBC, 2, 0, 2, 0}, {0xBD, 1, 0, 2, 0}, {0xBE, 2, 0, 1, 0},  // ╗ ╝ ╜ ╛
    {0xBF, 1, 0, 0, 1}, {0xC0, 0, 1, 1, 0}, {0xC1, 1, 1, 1, 0}, {0xC2, 1, 1, 0, 1},  // ┐ └ ┴ ┬
    {0xC3, 0, 1, 1, 1}, {0xC4, 1, 1, 0, 0}, {0xC5, 1, 1, 1, 1}, {0xC6, 0, 2, 1, 1},  // ├ ─ ┼ ╞
    {0xC7, 0, 1, 2, 2}, {0xC8, 0, 2, 2, 0}, {0xC9, 0, 2, 0, 2}, {0xCA, 2, 2, 2, 0},  // ╟ ╚ ╔ ╩
    {0xCB, 2, 2, 0, 2}, {0xCC, 0, 2, 2, 2}, {0xCD, 2, 2, 0, 0}, {0xCE, 2, 2, 2, 2},  // ╦ ╠ ═ ╬
    {0xCF, 2, 2, 1, 0}, {0xD0, 1, 1, 2, 0}, {0xD1, 2, 2, 0, 1}, {0xD2, 1, 1, 0, 2},  // ╧ ╨ ╤ ╥
    {0xD3, 0, 1, 2, 0}, {0xD4, 0, 2, 1, 0}, {0xD5, 0, 2, 0, 1}, {0xD6, 0, 1, 0, 2},  // ╙ ╘ ╒ ╓
    {0xD7, 1, 1, 2, 2}, {0xD8, 2, 2, 1, 1}, {0xD9, 1, 0, 1, 0}, {0xDA, 0, 1, 0, 1},  // ╫ ╪ ┘ ┌
};

// Only 00, 20 (space) and FF (no-break space) are blank in the PC's ROM.
void ExpectBlankExactlyWhereTheRomIs(const GlyphView& glyphs) {
  for (int code = 0; code < 256; ++code) {
    const bool blank = code == 0x00 || code == 0x20 || code == 0xFF;
    EXPECT_EQ(glyphs.Blank(code), blank) << "code " << std::hex << code;
  }
}

// Strokes that leave a cell must meet the neighbour's stroke exactly: every
// glyph leaving on the left with a single line has the same edge pixels, and
// they are the ones a glyph leaving on the right with a single line has.
void ExpectBoxDrawingJoins(const GlyphView& glyphs) {
  const int lastColumn = glyphs.Width() - 1;
  const int lastRow = glyphs.Height() - 1;
  std::uint32_t horizontal[3] = {0, 0, 0};  // edge profile per line style, from ─ and ═
  std::uint32_t vertical[3] = {0, 0, 0};    // from │ and ║
  horizontal[1] = glyphs.ColumnProfile(0xC4, 0);
  horizontal[2] = glyphs.ColumnProfile(0xCD, 0);
  vertical[1] = glyphs.RowProfile(0xB3, 0);
  vertical[2] = glyphs.RowProfile(0xBA, 0);
  ASSERT_NE(horizontal[1], 0u);
  ASSERT_NE(horizontal[2], 0u);
  ASSERT_NE(vertical[1], 0u);
  ASSERT_NE(vertical[2], 0u);
  EXPECT_EQ(__builtin_popcount(horizontal[2]), 2 * __builtin_popcount(horizontal[1])) << "═ is two lines of ─";

  for (const BoxGlyph& box : kBoxGlyphs) {
    SCOPED_TRACE("code " + std::to_string(box.code));
    EXPECT_EQ(glyphs.ColumnProfile(box.code, 0), horizontal[box.left]) << "left edge";
    EXPECT_EQ(glyphs.ColumnProfile(box.code, lastColumn), horizontal[box.right]) << "right edge";
    EXPECT_EQ(glyphs.RowProfile(box.code, 0), vertical[box.up]) << "top edge";
    EXPECT_EQ(glyphs.RowProfile(box.code, lastRow), vertical[box.down]) << "bottom edge";
  }
}

TEST(VgaFontTest, OnlyTheRomsBlankCodesAreBlank) { ExpectBlankExactlyWhereTheRomIs(VgaGlyphs()); }

TEST(VgaFontTest, BoxDrawingJoinsAcrossNineColumnCells) {
  ExpectBoxDrawingJoins(VgaGlyphs());
  // ─ runs through all 9 columns, ║ through all 16 rows.
  EXPECT_EQ(VgaGlyphs().RowProfile(0xC4, 7), 0x1FFu);
  EXPECT_EQ(VgaGlyphs().ColumnProfile(0xBA, 2), 0xFFFFu);
}

TEST(VgaFontTest, NinthColumnRepeatsTheEighthOnlyForC0ToDF) {
  for (int code = 0; code < 256; ++code) {
    const bool repeats = code >= 0xC0 && code <= 0xDF;
    for (int row = 0; row < kVgaGlyphHeight; ++row) {
      const unsigned bits = kVgaGlyphs9x16[code][row];
      EXPECT_EQ(bits >> 9, 0u) << "code " << code << " row " << row;
      EXPECT_EQ(bits & 1u, repeats ? (bits >> 1) & 1u : 0u) << "code " << code << " row " << row;
    }
  }
  // The blocks fill the whole cell width, the shades leave column 9 dark.
  EXPECT_EQ(kVgaGlyphs9x16[0xDB][0], 0x1FF);
  EXPECT_EQ(kVgaGlyphs9x16[0xDC][15], 0x1FF);
  EXPECT_EQ(kVgaGlyphs9x16[0xB2][0] & 1u, 0u);
}

TEST(VgaFontTest, LetterSitsOnTheRomsBaseline) {
  // 'A' of the VGA ROM: rows 2-11, the crossbar on row 7, nothing below.
  const std::uint16_t expected[16] = {0x000, 0x000, 0x020, 0x070, 0x0D8, 0x18C, 0x18C, 0x1FC,
                                      0x18C, 0x18C, 0x18C, 0x18C, 0x000, 0x000, 0x000, 0x000};
  for (int row = 0; row < 16; ++row) EXPECT_EQ(kVgaGlyphs9x16['A'][row], expected[row]) << "row " << row;
}

TEST(DriverFormatTest, BakedDriverParsesAndHoldsTheRomFont) {
  const std::vector<std::uint8_t> file = ReadBakedDriver();
  ASSERT_EQ(file.size(), kDriverFileSize) << "run the tests from the build directory";
  const auto font = ParseDriverFont(file);
  ASSERT_TRUE(font.has_value());
  ASSERT_EQ(font->size(), kDriverFontSize);
  const DriverGlyphs glyphs(*font);
  ExpectBlankExactlyWhereTheRomIs(glyphs);
  ExpectBoxDrawingJoins(glyphs);
  const std::uint8_t letterA[8] = {0x30, 0x78, 0xCC, 0xCC, 0xFC, 0xCC, 0xCC, 0x00};
  for (int row = 0; row < 8; ++row) EXPECT_EQ((*font)['A' * 8 + row], letterA[row]) << "row " << row;
}

TEST(DriverFormatTest, MakeAndParseRoundTrip) {
  std::vector<std::uint8_t> font(kDriverFontSize);
  for (std::size_t i = 0; i < font.size(); ++i) font[i] = static_cast<std::uint8_t>(i * 7);
  const std::vector<std::uint8_t> file = MakeDriverFile(font);
  EXPECT_EQ(std::string(file.begin(), file.begin() + kDriverMagic.size()), kDriverMagic);
  EXPECT_EQ(ParseDriverFont(file), font);
}

TEST(DriverFormatTest, RejectsFilesThatAreNotDrivers) {
  const std::vector<std::uint8_t> good = ReadBakedDriver();
  ASSERT_TRUE(ParseDriverFont(good).has_value());

  std::vector<std::uint8_t> truncated(good.begin(), good.end() - 1);
  std::vector<std::uint8_t> headerOnly(good.begin(), good.begin() + kDriverFontOffset);
  std::vector<std::uint8_t> overlong = good;
  overlong.push_back(0);
  std::vector<std::uint8_t> wrongMagic = good;
  wrongMagic[0] = 'X';
  std::vector<std::uint8_t> wrongVersion = good;
  wrongVersion[kDriverMagic.size() - 2] = '2';
  const std::vector<std::vector<std::uint8_t>> bad = {{}, truncated, headerOnly, overlong, wrongMagic, wrongVersion};
  for (std::size_t i = 0; i < bad.size(); ++i) EXPECT_FALSE(ParseDriverFont(bad[i]).has_value()) << "case " << i;
}

}  // namespace
}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
// Texts on the graphics screen: the 8×8 bitmap font and the stroked triplex font.

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "platform/graphics_screen.h"
#include "support/fake_host.h"
#include "support/memory_drivers.h"

namespace quadrix {
namespace {

using testing::FakeHost;
using testing::MakeFont8x8;
using testing::MemoryDrivers;
using PixelSet = std::set<std::pair<int, int>>;
using GlyphRows = std::array<std::uint8_t, 8>;

// Glyphs of the test's 8×8 font: distinct shapes, so that a wrong glyph, a
// mirrored one or a shifted one shows.
constexpr GlyphRows kGlyphA = {0x18, 0x3C, 0x66, 0x66, 0x7E, 0x66, 0x66, 0x00};
constexpr GlyphRows kGlyphB = {0xFC, 0x66, 0x66, 0x7C, 0x66, 0x66, 0xFC, 0x00};
constexpr GlyphRows kGlyphUUmlaut = {0xCC, 0x00, 0xCC, 0xCC, 0xCC, 0xCC, 0x7E, 0x01};  // ü, code 0x81
constexpr std::uint8_t kCodeUUmlaut = 0x81;

PixelSet DrawnPixels(const GraphicsScreen& screen, int colour) {
  PixelSet drawn;
  for (int y = 0; y < GraphicsScreen::kHeight; ++y) {
    for (int x = 0; x < GraphicsScreen::kWidth; ++x) {
      if (screen.Pixel(x, y) == colour) drawn.insert({x, y});
    }
  }
  return drawn;
}

// The on-screen pixels of a glyph placed with its top left at (x, y).
PixelSet GlyphPixels(int x, int y, const GlyphRows& rows) {
  PixelSet pixels;
  for (int row = 0; row < 8; ++row) {
    for (int column = 0; column < 8; ++column) {
      const int px = x + column;
      const int py = y + row;
      if ((rows[row] & (0x80 >> column)) != 0 && px >= 0 && px < 640 && py >= 0 && py < 480) {
        pixels.insert({px, py});
      }
    }
  }
  return pixels;
}

PixelSet Union(PixelSet a, const PixelSet& b) {
  a.insert(b.begin(), b.end());
  return a;
}

struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;  // inclusive
};

Box BoundingBox(const PixelSet& pixels) {
  Box box{640, 480, -1, -1};
  for (const auto& [x, y] : pixels) {
    box.left = std::min(box.left, x);
    box.top = std::min(box.top, y);
    box.right = std::max(box.right, x);
    box.bottom = std::max(box.bottom, y);
  }
  return box;
}

class GraphicsTextTest : public ::testing::Test {
 protected:
  GraphicsTextTest() {
    drivers.Put(kDriverFileName,
                MakeDriverFile(MakeFont8x8({{'A', kGlyphA}, {'B', kGlyphB}, {kCodeUUmlaut, kGlyphUUmlaut}})));
  }

  // Opens the screen with the real triplex font of the build.
  void OpenWithTriplex() {
    ASSERT_TRUE(drivers.PutFromBuild(kTriplexFileName)) << "DRV/TRIPLEX.JHF is missing from the build directory";
    screen.Open();
  }

  PixelSet TriplexText(int x, int y, std::string_view text) {
    screen.Clear();
    screen.SetTextStyle(GraphicsFont::kTriplex, 0);
    screen.OutTextXY(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), text);
    screen.SetTextStyle(GraphicsFont::kDefault, 0);
    return DrawnPixels(screen, 15);
  }

  FakeHost host;
  TextConsole text;
  MemoryDrivers drivers;
  GraphicsScreen screen{host, text, drivers};
};

TEST_F(GraphicsTextTest, DefaultFontPaintsTheGlyphBitsOnly) {
  screen.Open();
  screen.SetColor(4);  // a red patch under the text: the glyph's clear bits leave it
  for (int y = 20; y < 28; ++y) screen.Line(10, static_cast<std::int16_t>(y), 25, static_cast<std::int16_t>(y));
  screen.SetColor(15);
  screen.OutTextXY(10, 20, "AB");

  const PixelSet expected = Union(GlyphPixels(10, 20, kGlyphA), GlyphPixels(18, 20, kGlyphB));
  EXPECT_EQ(DrawnPixels(screen, 15), expected);
  EXPECT_EQ(DrawnPixels(screen, 4).size(), 16u * 8u - expected.size());
}

TEST_F(GraphicsTextTest, UnicodeTextIsWrittenInCodePage437) {
  screen.Open();
  screen.OutTextXY(100, 100, "ü");
  EXPECT_EQ(DrawnPixels(screen, 15), GlyphPixels(100, 100, kGlyphUUmlaut));
}

// A character at an edge keeps the part that is on the screen.
TEST_F(GraphicsTextTest, DefaultFontClipsPixelByPixel) {
  screen.Open();
  struct Case {
    int x, y;
  };
  for (const Case c : {Case{636, 0}, Case{0, 476}, Case{635, 475}, Case{-4, -3}, Case{-7, 100}, Case{300, -7},
                       Case{640, 10}, Case{10, 480}, Case{-8, 10}, Case{10, -8}, Case{32767, 0}}) {
    SCOPED_TRACE(::testing::Message() << "at (" << c.x << "," << c.y << ")");
    screen.Clear();
    screen.OutTextXY(static_cast<std::int16_t>(c.x), static_cast<std::int16_t>(c.y), "AB");
    EXPECT_EQ(DrawnPixels(screen, 15), Union(GlyphPixels(c.x, c.y, kGlyphA), GlyphPixels(c.x + 8, c.y, kGlyphB)));
  }
}

// The captions of the unusual graphs lie below row 430, right of the status
// strip; the signum title lies on the screen below row 420. All are drawn in
// strokes, well taller than the 8×8 font.
TEST_F(GraphicsTextTest, TriplexTextsFitTheirPlaces) {
  OpenWithTriplex();
  struct Case {
    int x, y;
    const char* text;
  };
  for (const Case& c : {Case{180, 430, "f(x)=sin(x)*x"}, Case{150, 430, "f(x)=4*cos(x-|x+sin(x)|)"},
                        Case{120, 430, "f(x)=5*sin(x-sin(x)*cos(x+|x|))"},
                        Case{1, 420, "Betragsfunktion und Signumfunktion"}}) {
    SCOPED_TRACE(c.text);
    const Box box = BoundingBox(TriplexText(c.x, c.y, c.text));
    EXPECT_GE(box.top, c.y);
    EXPECT_LE(box.bottom, 479);
    EXPECT_GT(box.left, c.x == 1 ? 0 : 100);
    EXPECT_LT(box.left, c.x + 8);
    EXPECT_LE(box.right, 639);
    EXPECT_GT(box.bottom - box.top, 16);
    EXPECT_GT(box.right - box.left, static_cast<int>(std::string_view(c.text).size()) * 8);
  }
}

TEST_F(GraphicsTextTest, TriplexCapitalsStartNearTheTopAndTextReadsLeftToRight) {
  OpenWithTriplex();
  const Box h = BoundingBox(TriplexText(200, 300, "H"));
  const Box hh = BoundingBox(TriplexText(200, 300, "HH"));
  EXPECT_LE(h.top - 300, 4);  // only the brackets' overshoot lies above the capitals
  EXPECT_EQ(hh.top, h.top);
  EXPECT_EQ(hh.left, h.left);
  EXPECT_GT(hh.right, h.right + 10);
}

TEST_F(GraphicsTextTest, TriplexWithoutItsFileWritesInTheDefaultFont) {
  const std::vector<std::pair<const char*, std::string>> triplexFiles = {
      {"missing", ""}, {"not a Hershey font", "this is no font\n"}, {"cut short", "    1 99JZ\n"}};
  for (const auto& [name, content] : triplexFiles) {
    SCOPED_TRACE(name);
    if (content.empty()) {
      drivers.files.erase(std::string(kTriplexFileName));
    } else {
      drivers.PutText(kTriplexFileName, content);
    }
    screen.Open();
    EXPECT_EQ(TriplexText(50, 430, "AB"), Union(GlyphPixels(50, 430, kGlyphA), GlyphPixels(58, 430, kGlyphB)));
  }
}

// The Hershey font has no ü: that character comes from the 8×8 font, and the
// stroked letters around it keep their places.
TEST_F(GraphicsTextTest, TriplexTakesMissingCharactersFromTheDefaultFont) {
  OpenWithTriplex();
  const PixelSet withUmlaut = TriplexText(100, 300, "HüH");
  const PixelSet strokes = TriplexText(100, 300, "H");
  const Box first = BoundingBox(strokes);
  const Box all = BoundingBox(withUmlaut);
  EXPECT_EQ(all.left, first.left);
  EXPECT_GT(all.right, first.right + 8 + 10);

  // The ü glyph appears whole between the two H, at the capitals' height.
  bool found = false;
  for (int x = first.right - 4; x < all.right && !found; ++x) {
    for (int y = 295; y < 330 && !found; ++y) {
      const PixelSet glyph = GlyphPixels(x, y, kGlyphUUmlaut);
      found = std::all_of(glyph.begin(), glyph.end(), [&](const auto& p) { return withUmlaut.count(p) == 1; });
    }
  }
  EXPECT_TRUE(found);
}

TEST_F(GraphicsTextTest, TextStyleBackToDefault) {
  OpenWithTriplex();
  screen.SetTextStyle(GraphicsFont::kTriplex, 0);
  screen.SetTextStyle(GraphicsFont::kDefault, 0);
  screen.OutTextXY(1, 470, "AB");
  EXPECT_EQ(DrawnPixels(screen, 15), Union(GlyphPixels(1, 470, kGlyphA), GlyphPixels(9, 470, kGlyphB)));
}

// The record of texts a front-end reads: each text with its box, colour and
// font, until it is cleared, written over or erased in black.
TEST_F(GraphicsTextTest, TextsAreRecordedUntilClearedOrDrawnOver) {
  OpenWithTriplex();
  screen.SetColor(14);
  screen.OutTextXY(10, 20, "AB");
  screen.SetTextStyle(GraphicsFont::kTriplex, 0);
  screen.OutTextXY(1, 420, "Betragsfunktion");
  screen.SetTextStyle(GraphicsFont::kDefault, 0);
  ASSERT_EQ(screen.Texts().size(), 2u);
  EXPECT_EQ(screen.Texts()[0], (GraphicsText{10, 20, 16, 8, 14, GraphicsFont::kDefault, "AB"}));
  const GraphicsText& caption = screen.Texts()[1];
  EXPECT_EQ(caption.font, GraphicsFont::kTriplex);
  const Box drawn = BoundingBox(DrawnPixels(screen, 14));
  EXPECT_LE(caption.y + caption.height - 1, 479);
  EXPECT_GE(caption.x + caption.width, drawn.right);  // the box holds the strokes

  screen.SetColor(12);  // a coloured line across a text leaves it
  screen.Line(0, 24, 100, 24);
  EXPECT_EQ(screen.Texts().size(), 2u);
  screen.SetColor(0);  // a black one erases it
  screen.Line(0, 24, 100, 24);
  ASSERT_EQ(screen.Texts().size(), 1u);
  EXPECT_EQ(screen.Texts()[0].utf8, "Betragsfunktion");

  struct Case {
    int colour;
    std::size_t left;  // texts after writing at the caption's place
  };
  for (const Case c : {Case{15, 1}, Case{0, 0}}) {
    screen.SetColor(14);
    screen.OutTextXY(10, 20, "AB");
    screen.SetColor(c.colour);
    screen.OutTextXY(12, 22, "ü");  // overlaps "AB": replaces it, or erases it in black
    ASSERT_EQ(screen.Texts().size(), 1u + c.left);
    if (c.left) {
      EXPECT_EQ(screen.Texts().back().utf8, "ü");
    }
    screen.SetColor(0);
    screen.OutTextXY(12, 22, "ü");
  }
  screen.Clear();
  EXPECT_TRUE(screen.Texts().empty());
  screen.SetColor(10);
  screen.OutTextXY(-20, 100, "AB");  // wholly off the screen, as a vector's label can be
  screen.OutTextXY(100, 480, "AB");
  EXPECT_TRUE(screen.Texts().empty());
}

}  // namespace
}  // namespace quadrix

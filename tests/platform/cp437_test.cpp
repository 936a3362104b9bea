// SPDX-License-Identifier: GPL-3.0-or-later
// Code page 437 to Unicode and back, over all 256 codes.

#include "platform/cp437.h"

#include <gtest/gtest.h>

namespace quadrix {
namespace {

TEST(Cp437Test, EveryGlyphReadsBackAsTheFirstCodeThatShowsIt) {
  // Code 0 is left out of both loops: it shares the blank with the space, so counting it would
  // make 0 the first match.
  for (int code = 1; code < 256; ++code) {
    const char32_t glyph = Cp437ToUnicode(static_cast<std::uint8_t>(code));
    // A glyph no lower code shows expects its own code; a repeated one expects the lowest.
    int first = code;
    for (int earlier = 1; earlier < code; ++earlier) {
      if (Cp437ToUnicode(static_cast<std::uint8_t>(earlier)) == glyph) {
        first = earlier;
        break;
      }
    }
    if (glyph == U' ') first = ' ';  // the blank of code 0 is typed as the space
    EXPECT_EQ(UnicodeToCp437(glyph), first) << "code " << code;
  }
}

TEST(Cp437Test, AlternativeSpellingsAndGlyphsOutsideTheCodePage) {
  // Two glyphs may share a code, as ß and β share 225, while the no-break space reads as 255, not
  // 32. Glyphs without a code, U+0000 included, give nullopt.
  const struct {
    char32_t glyph;
    std::optional<std::uint8_t> code;
  } cases[] = {
      {U'ä', 132}, {U'ö', 148}, {U'ü', 129}, {U'Ä', 142}, {U'Ö', 153}, {U'Ü', 154},
      {U'ß', 225}, {U'β', 225}, {U'µ', 230}, {U'─', 196}, {U'╔', 201}, {U'²', 253},
      {U'€', std::nullopt}, {U'\u00A0', 255}, {0x1F600, std::nullopt}, {0, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(UnicodeToCp437(c.glyph), c.code) << std::hex << static_cast<unsigned>(c.glyph);
}

}  // namespace
}  // namespace quadrix

#pragma once
// For a terminal whose locale is not UTF-8: each glyph of code page 437 as
// the closest ASCII character (letters without their accents, box drawing
// as + - |, blocks and shades as #), so that the screens stay legible
// instead of turning into mojibake.

#include <string>
#include <string_view>

namespace quadrix {

// The glyph itself when it is ASCII; '?' for one outside code page 437.
// One character for one: for the cells of the PC's text screen.
char AsciiFor(char32_t glyph);

// A text free to grow, spelt in ASCII the German way: ä ö ü as ae oe ue,
// ß as ss, π as pi; other glyphs as AsciiFor.
std::string AsciiText(std::string_view utf8);

// From the locale the environment sets (LC_ALL, LC_CTYPE, LANG).
bool LocaleIsUtf8();

}  // namespace quadrix

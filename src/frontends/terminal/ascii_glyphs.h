// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// For a terminal whose locale is not UTF-8: each glyph of code page 437 as
// the closest ASCII character (letters without their accents, box drawing
// as + - |, blocks and shades as #), so that the screens stay legible
// instead of turning into mojibake.

#include <cstdint>
#include <string>
#include <string_view>

namespace quadrix {

// A code of code page 437 as its closest ASCII character; control codes
// 01-1F as the pictures the PC shows for them.
char AsciiForCp437(std::uint8_t code);

// The glyph itself when it is ASCII; '?' for one outside code page 437.
// One character for one: for the cells of the PC's text screen.
char AsciiFor(char32_t glyph);

// A text free to grow, spelt in ASCII the German way: ä ö ü as ae oe ue,
// ß as ss, π as pi; other glyphs as AsciiFor.
std::string AsciiText(std::string_view utf8);

// From the locale the environment sets (LC_ALL, LC_CTYPE, LANG).
bool LocaleIsUtf8();
// The name of that locale's character set ("UTF-8", "ISO-8859-1"), empty
// where the environment names no locale there is.
std::string LocaleCodeset();

}  // namespace quadrix

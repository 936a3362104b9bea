#pragma once
// For a terminal whose locale is not UTF-8: each glyph of code page 437 as
// the closest ASCII character (letters without their accents, box drawing
// as + - |, blocks and shades as #), so that the screens stay legible
// instead of turning into mojibake.

#include <cstdint>

namespace quadrix {

// A code of code page 437 as its closest ASCII character; control codes
// 01-1F as the pictures the PC shows for them.
char AsciiForCp437(std::uint8_t code);

// The glyph itself when it is ASCII; '?' for one outside code page 437.
char AsciiFor(char32_t glyph);

// From the locale the environment sets (LC_ALL, LC_CTYPE, LANG).
bool LocaleIsUtf8();

}  // namespace quadrix

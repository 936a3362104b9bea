#pragma once
// For a terminal whose locale is not UTF-8: each glyph of code page 437 as
// the closest ASCII character (letters without their accents, box drawing
// as + - |, blocks and shades as #), so that the screens stay legible
// instead of turning into mojibake.

namespace quadrix {

// The glyph itself when it is ASCII; '?' for one outside code page 437.
char AsciiFor(char32_t glyph);

// From the locale the environment sets (LC_ALL, LC_CTYPE, LANG).
bool LocaleIsUtf8();

}  // namespace quadrix

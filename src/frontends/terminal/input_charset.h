// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The character set the terminal types its keys in: the locale's. A
// terminal in a Latin-1 locale sends ä as the one byte 0xE4, which UTF-8
// would read as the start of a character that never comes.

#include <array>
#include <optional>

namespace quadrix {

// The characters of the bytes 0x80-0xFF (0: none), for a locale whose
// character set gives every character one byte.
using UpperHalf = std::array<char32_t, 128>;

// The upper half of the character set the environment's locale (LC_ALL,
// LC_CTYPE, LANG) sets, nothing where keys are read as UTF-8: a UTF-8
// locale, and also the C locale, whose ASCII has no upper half and whose
// terminal most likely sends UTF-8 anyway. In a character set of several
// bytes a character that is not UTF-8 (EUC-JP, GB18030) the bytes that start
// one are none: their characters are not on the PC's code page anyway.
std::optional<UpperHalf> LocaleUpperHalf();

// The upper half of the named character set ("ISO-8859-1"), as iconv knows
// it; nothing for one iconv does not know.
std::optional<UpperHalf> UpperHalfOf(const char* codeset);

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Code page 437, the PC's character set, and its mapping to Unicode.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quadrix {

// The glyph the PC shows for each of the 256 codes, as a Unicode code point.
// Codes 1..31 and 127 are the PC's pictures (☺, ♥, ⌂ …), not control codes;
// code 0 shows as a blank.
char32_t Cp437ToUnicode(std::uint8_t code);

// The code page 437 code of a Unicode character, if the code page has it.
std::optional<std::uint8_t> UnicodeToCp437(char32_t ch);

// Decodes UTF-8 text into code page 437 bytes. Program texts are written in
// UTF-8 source; a character the code page lacks becomes '?'.
std::string Utf8ToCp437(std::string_view utf8);

// Encodes code page 437 bytes as UTF-8 (code 0 as a blank).
std::string Cp437ToUtf8(std::string_view cp437);

// Appends the UTF-8 encoding of one code point.
void AppendUtf8(std::string& out, char32_t ch);

// Decodes the next UTF-8 code point from text at pos and advances pos; an
// invalid sequence (also an overlong form, a surrogate or a value above
// U+10FFFF) yields U+FFFD and skips one byte.
char32_t NextUtf8(std::string_view text, std::size_t& pos);

}  // namespace quadrix

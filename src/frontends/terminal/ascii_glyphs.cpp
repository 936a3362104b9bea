// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/terminal/ascii_glyphs.h"

#include <langinfo.h>

#include <clocale>
#include <cstring>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/cp437.h"

namespace quadrix {
namespace {

// Codes 80-FF of code page 437; 20-7E are ASCII already.
constexpr std::string_view kHigh =
    "CueaaaaceeeiiiAA"   // 80-8F
    "EaAooouuyOUcLYPf"   // 90-9F
    "aiounNao?--//!<>"   // A0-AF
    "###|++++++|+++++"   // B0-BF
    "++++-++++++++-++"   // C0-CF
    "+++++++++++#####"   // D0-DF
    "asGpSsutFOOd8fen"   // E0-EF
    "=+><||/~o..vn2# ";  // F0-FF

}  // namespace

char AsciiForCp437(std::uint8_t code) {
  if (code >= 0x20 && code < 0x7F) return static_cast<char>(code);
  if (code == 0x7F) return '^';  // the house
  // The table is indexed from 0x80, so its 128 characters must stay in code order: 0x82 (é) reads
  // index 2, 'e'.
  if (code >= 0x80) return kHigh[code - 0x80];
  static constexpr char kControlPictures[32] = {' ', '@', '@', '*', '*', '*', '*', '*', '#', 'o', '#',
                                                'm', 'f', 'd', 'd', '*', '>', '<', '|', '!', 'P', 'S',
                                                '-', '|', '^', 'v', '>', '<', 'L', '-', '^', 'v'};
  // Only codes 0 to 31 get this far, which is exactly the table's size; code 0 becomes a blank.
  return kControlPictures[code];
}

char AsciiFor(char32_t glyph) {
  // ASCII control characters pass through unchanged here; they don't become the pictures that
  // AsciiForCp437 gives.
  if (glyph < 0x80) return static_cast<char>(glyph);
  // Code page 437 has no multiplication sign, so without this line it would end as '?'.
  if (glyph == U'×') return 'x';
  const std::optional<std::uint8_t> code = UnicodeToCp437(glyph);
  return code ? AsciiForCp437(*code) : '?';
}

std::string AsciiText(std::string_view utf8) {
  // Looked up before AsciiFor, which would give one letter only: ä is code 0x84 and would come out
  // as 'a', not "ae".
  static constexpr struct {
    char32_t glyph;
    const char* ascii;
  } kSpelt[] = {{U'ä', "ae"}, {U'ö', "oe"}, {U'ü', "ue"}, {U'Ä', "Ae"}, {U'Ö', "Oe"},
                {U'Ü', "Ue"}, {U'ß', "ss"}, {U'π', "pi"}};
  std::string text;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const char32_t glyph = NextUtf8(utf8, pos);
    const char* spelt = nullptr;
    for (const auto& entry : kSpelt) {
      if (entry.glyph == glyph) spelt = entry.ascii;
    }
    if (spelt) {
      text += spelt;
    } else {
      text += AsciiFor(glyph);
    }
  }
  return text;
}

std::string LocaleCodeset() {
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  // Copied because a later setlocale call may overwrite the string it returned.
  const std::string saved = current ? current : "C";
  std::string codeset;
  if (std::setlocale(LC_CTYPE, "") != nullptr) {
    // nl_langinfo describes the locale now in force, so the name is read and copied before the old
    // locale is put back.
    const char* name = nl_langinfo(CODESET);
    if (name != nullptr) codeset = name;
  }
  std::setlocale(LC_CTYPE, saved.c_str());
  return codeset;
}

bool LocaleIsUtf8() {
  const std::string codeset = LocaleCodeset();
  // An empty codeset, from a failed setlocale, counts as not UTF-8.
  return codeset == "UTF-8" || codeset == "utf8";
}

}  // namespace quadrix

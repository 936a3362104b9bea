// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/terminal/input_charset.h"

#include <iconv.h>

#include <string>

#include "frontends/terminal/ascii_glyphs.h"

namespace quadrix {

std::optional<UpperHalf> UpperHalfOf(const char* codeset) {
  iconv_t converter = iconv_open("UTF-32LE", codeset);
  if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  UpperHalf half{};
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    char in = static_cast<char>(byte);
    unsigned char out[4] = {};
    char* inPointer = &in;
    char* outPointer = reinterpret_cast<char*>(out);
    std::size_t inLeft = 1, outLeft = sizeof out;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);  // a fresh state for each byte
    if (iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft) != static_cast<std::size_t>(-1) && inLeft == 0 &&
        outLeft == 0) {
      half[byte - 0x80] = char32_t{out[0]} | char32_t{out[1]} << 8 | char32_t{out[2]} << 16 | char32_t{out[3]} << 24;
    }
  }
  iconv_close(converter);
  return half;
}

std::optional<UpperHalf> LocaleUpperHalf() {
  const std::string codeset = LocaleCodeset();
  // A character set of several bytes a character comes out with its lead
  // bytes as none: they do not convert alone.
  if (codeset.empty() || codeset == "UTF-8" || codeset == "utf8" || codeset == "ANSI_X3.4-1968") return std::nullopt;
  return UpperHalfOf(codeset.c_str());
}

}  // namespace quadrix

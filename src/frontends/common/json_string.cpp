// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/common/json_string.h"

#include <cstdio>

namespace quadrix {

void AppendJsonString(std::string& out, std::string_view utf8) {
  out += '"';
  for (const char c : utf8) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(c));
      out += escape;
    } else {
      // UTF-8 bytes from 0x80 up land here, because the unsigned cast above keeps them from
      // counting as negative.
      out += c;
    }
  }
  out += '"';
}

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/headless/key_script_token.h"

#include <string_view>

#include "platform/cp437.h"
#include "platform/pc_keys.h"

namespace quadrix {
namespace {

std::string CodeToken(std::uint8_t code) { return "{Code:" + std::to_string(code) + "}"; }

}  // namespace

std::string KeyScriptToken(PcKey key) {
  // A key with a name is written by it, except a character that shows
  // itself (Space is " ").
  const bool shown = key.code >= 32 && key.code != 127;
  if (const NamedPcKey* named = NamedKeyOf(key); named != nullptr && !shown) return "{" + std::string(named->name) + "}";
  if (key.code == 0) return CodeToken(0) + CodeToken(key.scanCode);
  if (key.code == '{') return "{{";
  if (key.code >= 1 && key.code <= 26) return std::string("{Ctrl-") + static_cast<char>('A' + key.code - 1) + "}";
  if (key.code < 32 || key.code == 127) return CodeToken(key.code);
  std::string utf8;
  AppendUtf8(utf8, Cp437ToUnicode(key.code));
  // A glyph that reads back as another code (several codes share a look) is
  // written as its code.
  if (const auto back = UnicodeToCp437(Cp437ToUnicode(key.code)); !back || *back != key.code) return CodeToken(key.code);
  return utf8;
}

}  // namespace quadrix

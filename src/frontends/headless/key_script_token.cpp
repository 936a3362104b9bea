// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/headless/key_script_token.h"

#include <array>
#include <string_view>

#include "platform/cp437.h"

namespace quadrix {
namespace {

struct TokenOfCode {
  std::uint8_t code;
  std::string_view token;
};
// The brace needs an entry because a single one would open a name when it is read back.
constexpr std::array<TokenOfCode, 5> kCharacterTokens = {{
    {8, "{Backspace}"}, {9, "{Tab}"}, {13, "{Enter}"}, {27, "{Esc}"}, {'{', "{{"},
}};
constexpr std::array<TokenOfCode, 20> kExtendedTokens = {{
    {59, "{F1}"},   {60, "{F2}"},   {61, "{F3}"},    {62, "{F4}"},    {63, "{F5}"},
    {64, "{F6}"},   {65, "{F7}"},   {66, "{F8}"},    {67, "{F9}"},    {68, "{F10}"},
    {133, "{F11}"}, {134, "{F12}"}, {71, "{Home}"},  {72, "{Up}"},    {73, "{PgUp}"},
    {75, "{Left}"}, {77, "{Right}"}, {79, "{End}"},  {80, "{Down}"},  {81, "{PgDn}"},
}};

std::string CodeToken(std::uint8_t code) { return "{Code:" + std::to_string(code) + "}"; }

}  // namespace

std::string KeyScriptToken(PcKey key) {
  if (key.code == 0) {
    if (key.scanCode == scan::kIns) return "{Ins}";
    if (key.scanCode == scan::kDel) return "{Del}";
    for (const TokenOfCode& t : kExtendedTokens) {
      if (t.code == key.scanCode) return std::string(t.token);
    }
    // An extended key without a name is written as its two codes: scan code 15 gives
    // {Code:0}{Code:15}, which reads back as 0 and 15.
    return CodeToken(0) + CodeToken(key.scanCode);
  }
  // Searched before the Ctrl- form, whose range also covers 8, 9 and 13: 13 becomes {Enter}, not
  // {Ctrl-M}.
  for (const TokenOfCode& t : kCharacterTokens) {
    if (t.code == key.code) return std::string(t.token);
  }
  // Code 1 gives {Ctrl-A} and code 10 gives {Ctrl-J}.
  if (key.code >= 1 && key.code <= 26) return std::string("{Ctrl-") + static_cast<char>('A' + key.code - 1) + "}";
  // Of the codes below 32 only 28 to 31 get this far. The reader refuses such characters when
  // typed directly, so they need the number form.
  if (key.code < 32 || key.code == 127) return CodeToken(key.code);
  std::string utf8;
  AppendUtf8(utf8, Cp437ToUnicode(key.code));
  // A glyph that reads back as another code (several codes share a look) is
  // written as its code.
  if (const auto back = UnicodeToCp437(Cp437ToUnicode(key.code)); !back || *back != key.code) return CodeToken(key.code);
  return utf8;
}

}  // namespace quadrix

#include "frontends/headless/key_script.h"

#include <array>
#include <charconv>
#include <optional>

#include "platform/cp437.h"
#include "platform/keyboard.h"

namespace quadrix {
namespace {

struct NamedKey {
  std::string_view name;
  PcKey key;
};

// Keys with a character, and keys that give 0 and then their PC scan code.
constexpr std::array<NamedKey, 25> kNamedKeys = {{
    {"Enter", PcKey::Char(13)},      {"Esc", PcKey::Char(27)},       {"Space", PcKey::Char(32)},
    {"Backspace", PcKey::Char(8)},   {"Tab", PcKey::Char(9)},        {"F1", PcKey::Extended(59)},
    {"F2", PcKey::Extended(60)},     {"F3", PcKey::Extended(61)},    {"F4", PcKey::Extended(62)},
    {"F5", PcKey::Extended(63)},     {"F6", PcKey::Extended(64)},    {"F7", PcKey::Extended(65)},
    {"F8", PcKey::Extended(66)},     {"F9", PcKey::Extended(67)},    {"F10", PcKey::Extended(68)},
    {"F11", PcKey::Extended(133)},   {"F12", PcKey::Extended(134)},  {"Up", PcKey::Extended(72)},
    {"Down", PcKey::Extended(80)},   {"Left", PcKey::Extended(75)},  {"Right", PcKey::Extended(77)},
    {"Home", PcKey::Extended(71)},   {"End", PcKey::Extended(79)},   {"PgUp", PcKey::Extended(73)},
    {"PgDn", PcKey::Extended(81)},
}};
constexpr std::array<NamedKey, 2> kMoreNamedKeys = {{
    {"Ins", PcKey::Extended(82)},
    {"Del", PcKey::Extended(83)},
}};

std::optional<PcKey> LookUp(std::string_view name) {
  for (const NamedKey& k : kNamedKeys) {
    if (k.name == name) return k.key;
  }
  for (const NamedKey& k : kMoreNamedKeys) {
    if (k.name == name) return k.key;
  }
  if (name.size() == 6 && name.substr(0, 5) == "Ctrl-" && name[5] >= 'A' && name[5] <= 'Z') {
    return PcKey::Char(static_cast<std::uint8_t>(name[5] - 'A' + 1));
  }
  if (name.substr(0, 5) == "Code:") {
    const std::string_view digits = name.substr(5);
    unsigned value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || value > 255) {
      return std::nullopt;
    }
    return PcKey::Char(static_cast<std::uint8_t>(value));  // a raw code, even 0
  }
  return std::nullopt;
}

}  // namespace

std::variant<KeyCodes, KeyScriptError> ParseKeyScript(std::string_view utf8) {
  KeyCodes codes;
  std::size_t pos = 0;
  std::size_t character = 0;  // 1-based position of the character at pos
  while (pos < utf8.size()) {
    ++character;
    const std::size_t start = character;
    if (utf8[pos] == '{') {
      if (pos + 1 < utf8.size() && utf8[pos + 1] == '{') {
        codes.push_back('{');
        pos += 2;
        ++character;
        continue;
      }
      const std::size_t close = utf8.find('}', pos);
      if (close == std::string_view::npos) return KeyScriptError{start, "\"{\" ohne \"}\""};
      const std::string_view name = utf8.substr(pos + 1, close - pos - 1);
      const std::optional<PcKey> key = LookUp(name);
      if (!key) return KeyScriptError{start, "unbekannte Taste oder Code außerhalb von 0 bis 255: {" + std::string(name) + "}"};
      codes.push_back(key->code);
      if (key->code == 0 && name.substr(0, 5) != "Code:") codes.push_back(key->scanCode);
      character += name.size() + 1;
      pos = close + 1;
      continue;
    }
    const char32_t ch = NextUtf8(utf8, pos);
    const std::optional<std::uint8_t> code = UnicodeToCp437(ch);
    if (!code || ch < 0x20) {
      std::string shown;
      AppendUtf8(shown, ch);
      return KeyScriptError{start, "Zeichen nicht in Codepage 437: \"" + shown + "\""};
    }
    codes.push_back(*code);
  }
  return codes;
}

}  // namespace quadrix

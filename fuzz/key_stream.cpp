// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz/key_stream.h"

#include <array>
#include <string_view>
#include <variant>

#include "platform/keyboard.h"

namespace quadrix::fuzz {
namespace {

using keycode::kEnter;
using keycode::kEscape;
using keycode::kSpace;
using keycode::kBackspace;
using keycode::kCtrlD;
using keycode::kCtrlF;

// Two-part keys: 0, then the scan code (F1, Up, Down, Left, Right, Home,
// Del, F12).
constexpr std::array<std::uint8_t, 8> kScanCodes = {59, 72, 80, 75, 77, 71, 83, 134};

// The digit-heavy dialect: about 60 % digits, then the other characters of
// a number, the keys that end or edit a line, and the prompts' letters.
void AppendDigitHeavy(std::uint8_t byte, KeyCodes& keys) {
  if (byte < 160) {
    keys.push_back(static_cast<std::uint8_t>('0' + byte % 10));
  } else if (byte < 176) {
    keys.push_back('.');
  } else if (byte < 188) {
    keys.push_back('-');
  } else if (byte < 194) {
    keys.push_back('e');
  } else if (byte < 198) {
    keys.push_back('+');
  } else if (byte < 218) {
    keys.push_back(kEnter);
  } else if (byte < 230) {
    keys.push_back(kSpace);
  } else if (byte < 233) {
    keys.push_back(kEscape);
  } else if (byte < 236) {
    keys.push_back(kBackspace);
  } else if (byte == 236) {
    keys.push_back(kCtrlD);
  } else if (byte == 237) {
    keys.push_back(kCtrlF);
  } else if (byte < 248) {
    constexpr std::string_view kLetters = "qxscamdSE,";
    keys.push_back(static_cast<std::uint8_t>(kLetters[byte - 238]));
  } else {
    keys.push_back(0);
    keys.push_back(kScanCodes[byte - 248]);
  }
}

// The token dialect: numbers of every range the topics check (in range, at
// the edges, beyond them, beyond Real80), each with its Enter, and the
// single keys that answer the prompts. "\r" is Enter, "\x1b" Escape.
constexpr std::string_view kTokens[] = {
    "0\r", "1\r", "-1\r", "2\r", "3\r", "-2.5\r", "0.5\r", "5\r", "10\r", "13\r", "-13\r", "100\r",
    "1e3\r", "1e-3\r", "1754\r", "1755\r", "170\r", "-0\r", ".\r", "1e4900\r", "-1e4900\r", "1e4931\r",
    "1e-4950\r", "12.5\r", "2e822\r", "0.0001\r", "3.14159265358979\r", "1e36\r", "99999999999999999999\r",
    "1e18\r", "-7.25\r", "1E+2\r", "+.5\r", "90\r", "180\r", "270\r", "-90\r", "45\r", "1e-4999\r",
    "1e4999\r", "x\r", "1,5\r", "\r", " ", " ", " ", "\x1b", "\b", "\x04", "\x06",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "s", "c", "S", "C", "a", "m", "d", "D", "q",
    "Q", "+", "-", "x", std::string_view("\0\x3b", 2), std::string_view("\0\x48", 2),
};

void AppendToken(std::uint8_t byte, KeyCodes& keys) {
  const std::string_view token = kTokens[byte % std::size(kTokens)];
  keys.insert(keys.end(), token.begin(), token.end());
}

enum class Dialect { kRaw, kDigitHeavy, kTokens };

}  // namespace

KeyCodes KeysFromFuzzInput(const std::uint8_t* data, std::size_t size) {
  KeyCodes keys = {kSpace};
  if (size == 0) return keys;

  const std::uint8_t selector = data[0];
  if (selector == 'S') {
    auto parsed = ParseKeyScript(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    if (auto* codes = std::get_if<KeyCodes>(&parsed)) {
      keys.insert(keys.end(), codes->begin(), codes->end());
      return keys;
    }
  }

  Dialect dialect;
  std::size_t first = 1;
  switch (selector) {
    case 'S':
    case 'R': dialect = Dialect::kRaw; break;
    case 'D': dialect = Dialect::kDigitHeavy; break;
    case 'T': dialect = Dialect::kTokens; break;
    default:
      dialect = static_cast<Dialect>(selector % 3);
      first = 0;
  }
  for (std::size_t i = first; i < size; ++i) {
    switch (dialect) {
      case Dialect::kRaw: keys.push_back(data[i]); break;
      case Dialect::kDigitHeavy: AppendDigitHeavy(data[i], keys); break;
      case Dialect::kTokens: AppendToken(data[i], keys); break;
    }
  }
  return keys;
}

}  // namespace quadrix::fuzz

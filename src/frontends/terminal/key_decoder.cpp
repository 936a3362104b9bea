// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/terminal/key_decoder.h"

#include <array>
#include <cstdint>
#include <optional>

#include "platform/cp437.h"

namespace quadrix {
namespace {

constexpr char kEsc = '\x1b';

struct NumberedKey {
  int number;
  std::uint8_t scanCode;
};

struct LetterKey {
  char letter;
  PcKey key;
};

// ESC [ n ~ (VT220 and xterm; rxvt ends modified keys with $ or ^ instead).
constexpr std::array kTildeKeys = {
    NumberedKey{1, scan::kHome},      NumberedKey{2, scan::kIns},       NumberedKey{3, scan::kDel},
    NumberedKey{4, scan::kEnd},       NumberedKey{5, scan::kPgUp},      NumberedKey{6, scan::kPgDn},
    NumberedKey{7, scan::kHome},      // rxvt
    NumberedKey{8, scan::kEnd},       // rxvt
    NumberedKey{11, scan::kF1},       NumberedKey{12, scan::kF1 + 1},   NumberedKey{13, scan::kF1 + 2},
    NumberedKey{14, scan::kF1 + 3},   NumberedKey{15, scan::kF1 + 4},   NumberedKey{17, scan::kF1 + 5},
    NumberedKey{18, scan::kF1 + 6},   NumberedKey{19, scan::kF1 + 7},   NumberedKey{20, scan::kF1 + 8},
    NumberedKey{21, scan::kF1 + 9},   NumberedKey{23, scan::kF11},      NumberedKey{24, scan::kF12},
};

// ESC [ letter, possibly with parameters (xterm's ESC [ 1 ; 5 A for Ctrl+Up):
// the modifiers are ignored, the key is the plain one.
constexpr std::array kCsiLetterKeys = {
    LetterKey{'A', PcKey::Extended(scan::kUp)},     LetterKey{'B', PcKey::Extended(scan::kDown)},
    LetterKey{'C', PcKey::Extended(scan::kRight)},  LetterKey{'D', PcKey::Extended(scan::kLeft)},
    LetterKey{'H', PcKey::Extended(scan::kHome)},   LetterKey{'F', PcKey::Extended(scan::kEnd)},
    LetterKey{'P', PcKey::Extended(scan::kF1)},     LetterKey{'Q', PcKey::Extended(scan::kF1 + 1)},
    LetterKey{'R', PcKey::Extended(scan::kF1 + 2)}, LetterKey{'S', PcKey::Extended(scan::kF1 + 3)},
    LetterKey{'Z', PcKey::Extended(15)},            // Shift+Tab: the PC's 0, 15
};

// ESC O letter: cursor keys in application mode, F1-F4, Home/End, and the
// numeric keypad in application mode, which types its characters.
constexpr std::array kSs3Keys = {
    LetterKey{'A', PcKey::Extended(scan::kUp)},     LetterKey{'B', PcKey::Extended(scan::kDown)},
    LetterKey{'C', PcKey::Extended(scan::kRight)},  LetterKey{'D', PcKey::Extended(scan::kLeft)},
    LetterKey{'H', PcKey::Extended(scan::kHome)},   LetterKey{'F', PcKey::Extended(scan::kEnd)},
    LetterKey{'P', PcKey::Extended(scan::kF1)},     LetterKey{'Q', PcKey::Extended(scan::kF1 + 1)},
    LetterKey{'R', PcKey::Extended(scan::kF1 + 2)}, LetterKey{'S', PcKey::Extended(scan::kF1 + 3)},
    LetterKey{'M', PcKey::Char(13)},                LetterKey{'X', PcKey::Char('=')},
    LetterKey{'j', PcKey::Char('*')},               LetterKey{'k', PcKey::Char('+')},
    LetterKey{'l', PcKey::Char(',')},               LetterKey{'m', PcKey::Char('-')},
    LetterKey{'n', PcKey::Char('.')},               LetterKey{'o', PcKey::Char('/')},
    LetterKey{'p', PcKey::Char('0')},               LetterKey{'q', PcKey::Char('1')},
    LetterKey{'r', PcKey::Char('2')},               LetterKey{'s', PcKey::Char('3')},
    LetterKey{'t', PcKey::Char('4')},               LetterKey{'u', PcKey::Char('5')},
    LetterKey{'v', PcKey::Char('6')},               LetterKey{'w', PcKey::Char('7')},
    LetterKey{'x', PcKey::Char('8')},               LetterKey{'y', PcKey::Char('9')},
};

// The Linux console's F1-F5: ESC [ [ A … E.
constexpr std::array kLinuxFunctionKeys = {
    LetterKey{'A', PcKey::Extended(scan::kF1)},     LetterKey{'B', PcKey::Extended(scan::kF1 + 1)},
    LetterKey{'C', PcKey::Extended(scan::kF1 + 2)}, LetterKey{'D', PcKey::Extended(scan::kF1 + 3)},
    LetterKey{'E', PcKey::Extended(scan::kF1 + 4)},
};

template <std::size_t N>
std::optional<PcKey> FindLetter(const std::array<LetterKey, N>& table, char letter) {
  for (const LetterKey& entry : table) {
    if (entry.letter == letter) return entry.key;
  }
  return std::nullopt;
}

std::optional<PcKey> FindTilde(int number) {
  for (const NumberedKey& entry : kTildeKeys) {
    if (entry.number == number) return PcKey::Extended(entry.scanCode);
  }
  return std::nullopt;
}

// A single byte below 0x80 as the PC's keyboard gives it.
std::optional<PcKey> PlainByte(std::uint8_t byte) {
  switch (byte) {
    case 0: return std::nullopt;  // Ctrl+Space: nothing the program reads
    case '\n': return PcKey::Char(13);  // some terminals send LF for Enter
    case 127: return PcKey::Char(8);    // the Backspace key of most terminals
    default: return PcKey::Char(byte);  // ASCII is code page 437's lower half; Ctrl+letter is 1-26
  }
}

// How one step of decoding ended.
struct Step {
  enum Kind { kIncomplete, kDone } kind = kDone;
  std::size_t used = 0;      // bytes consumed (kDone)
  std::vector<PcKey> keys;   // keys produced (may be none: an unknown sequence)
};

Step Incomplete() { return {Step::kIncomplete, 0, {}}; }
Step Done(std::size_t used, std::optional<PcKey> key = std::nullopt) {
  Step step{Step::kDone, used, {}};
  if (key) step.keys.push_back(*key);
  return step;
}

bool IsParameterOrIntermediate(unsigned char byte) { return byte >= 0x20 && byte <= 0x3F; }
bool IsFinal(unsigned char byte) { return byte >= 0x40 && byte <= 0x7E; }

// ESC [ …: bytes from index 2 on.
Step DecodeCsi(std::string_view bytes) {
  if (bytes.size() < 3) return Incomplete();
  if (bytes[2] == '[') {  // the Linux console's function keys
    if (bytes.size() < 4) return Incomplete();
    return Done(4, FindLetter(kLinuxFunctionKeys, bytes[3]));
  }
  std::size_t end = 2;
  while (end < bytes.size() && IsParameterOrIntermediate(static_cast<unsigned char>(bytes[end]))) ++end;
  if (end == bytes.size()) return Incomplete();
  const char final = bytes[end];
  if (!IsFinal(static_cast<unsigned char>(final))) return Done(end);  // broken: drop what came before
  // ESC [ ? … and ESC [ > …: a terminal's late answer to a query (DA1,
  // DA2, XTSMGRAPHICS), never a key.
  if (bytes[2] == '?' || bytes[2] == '>') return Done(end + 1);
  if (final == '~' || final == '$' || final == '^') {
    int number = 0;
    for (std::size_t i = 2; i < end && bytes[i] >= '0' && bytes[i] <= '9'; ++i) {
      number = number * 10 + (bytes[i] - '0');
      if (number > 1000) break;
    }
    return Done(end + 1, FindTilde(number));
  }
  return Done(end + 1, FindLetter(kCsiLetterKeys, final));
}

// ESC O …: bytes from index 2 on; modifier digits before the letter are skipped.
Step DecodeSs3(std::string_view bytes) {
  std::size_t end = 2;
  while (end < bytes.size() && ((bytes[end] >= '0' && bytes[end] <= '9') || bytes[end] == ';')) ++end;
  if (end == bytes.size()) return Incomplete();
  return Done(end + 1, FindLetter(kSs3Keys, bytes[end]));
}

Step DecodeEscape(std::string_view bytes) {
  if (bytes.size() < 2) return Incomplete();
  switch (bytes[1]) {
    case '[': return DecodeCsi(bytes);
    case 'O': return DecodeSs3(bytes);
    case '_':    // an application string (kitty) or
    case 'P': {  // a device control string (XTVERSION, DECRQSS): a terminal's late answer to a query, dropped
      const std::size_t end = bytes.find("\x1b\\", 2);
      return end == std::string_view::npos ? Incomplete() : Done(end + 2);
    }
    default:  // ESC before another key (Alt+key, or two Escapes): Escape, then that key on its own
      return Done(1, PcKey::Char(27));
  }
}

std::size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;  // a continuation byte or an invalid lead
}

Step DecodeUtf8(std::string_view bytes) {
  const std::size_t length = Utf8Length(static_cast<unsigned char>(bytes[0]));
  if (length == 0) return Done(1);
  for (std::size_t i = 1; i < length && i < bytes.size(); ++i) {
    if ((static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80) return Done(i);  // cut short: drop it
  }
  if (bytes.size() < length) return Incomplete();
  std::size_t pos = 0;
  const char32_t ch = NextUtf8(bytes.substr(0, length), pos);
  const std::optional<std::uint8_t> code = UnicodeToCp437(ch);
  if (!code || *code == 0) return Done(length);
  return Done(length, PcKey::Char(*code));
}

// A byte of a character set of one byte a character.
Step DecodeUpperHalf(unsigned char byte, const UpperHalf& half) {
  const std::optional<std::uint8_t> code = UnicodeToCp437(half[byte - 0x80]);
  if (half[byte - 0x80] == 0 || !code || *code == 0) return Done(1);
  return Done(1, PcKey::Char(*code));
}

Step DecodeOne(std::string_view bytes, const std::optional<UpperHalf>& upperHalf) {
  const auto first = static_cast<unsigned char>(bytes[0]);
  if (first == kEsc) return DecodeEscape(bytes);
  if (first < 0x80) return Done(1, PlainByte(first));
  if (upperHalf) return DecodeUpperHalf(first, *upperHalf);
  return DecodeUtf8(bytes);
}

// The wait for the rest is over: ESC alone is Escape; ESC [, ESC O, ESC P or
// ESC _ alone was Alt with that key, given as Escape and the character; anything longer is a
// sequence cut short and is dropped, as is an unfinished UTF-8 character.
Step ResolveIncomplete(std::string_view bytes) {
  if (bytes[0] != kEsc) return Done(bytes.size());
  if (bytes.size() == 1) return Done(1, PcKey::Char(27));
  if (bytes.size() == 2) {
    Step step = Done(2, PcKey::Char(27));
    step.keys.push_back(PcKey::Char(static_cast<std::uint8_t>(bytes[1])));
    return step;
  }
  return Done(bytes.size());
}

}  // namespace

void KeyDecoder::Feed(std::string_view bytes) {
  pending_.append(bytes);
  Decode(false);
}

void KeyDecoder::TimeoutPassed() { Decode(true); }

std::vector<PcKey> KeyDecoder::TakeKeys() {
  std::vector<PcKey> keys;
  keys.swap(keys_);
  return keys;
}

void KeyDecoder::Reset() {
  pending_.clear();
  keys_.clear();
}

void KeyDecoder::Decode(bool timedOut) {
  std::size_t start = 0;
  while (start < pending_.size()) {
    const std::string_view rest = std::string_view(pending_).substr(start);
    Step step = DecodeOne(rest, upperHalf_);
    if (step.kind == Step::kIncomplete) {
      if (!timedOut) break;
      step = ResolveIncomplete(rest);
    }
    keys_.insert(keys_.end(), step.keys.begin(), step.keys.end());
    start += step.used;
  }
  pending_.erase(0, start);
}

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/terminal/key_decoder.h"

#include <cstdint>
#include <map>
#include <optional>

#include "platform/cp437.h"
#include "platform/pc_keys.h"

namespace quadrix {
namespace {

constexpr char kEsc = '\x1b';

// The key table's terminal sequences, sorted by their form: ESC [ n ~
// (VT220 and xterm; rxvt ends modified keys with $ or ^ instead), ESC [
// letter (xterm's ESC [ 1 ; 5 A for Ctrl+Up has parameters: the modifiers
// are ignored, the key is the plain one), ESC O letter (cursor keys in
// application mode, F1-F4, Home/End) and ESC [ [ letter (the Linux
// console's function keys).
struct SequenceTables {
  std::map<int, PcKey> tilde;
  std::map<char, PcKey> csiLetter, ss3Letter, linuxLetter;
};

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

void Sort(std::string_view sequence, PcKey key, SequenceTables& tables) {
  if (sequence.size() == 3 && sequence.starts_with("\x1bO") && IsLetter(sequence[2])) {
    tables.ss3Letter.emplace(sequence[2], key);
  } else if (sequence.size() == 4 && sequence.starts_with("\x1b[[") && IsLetter(sequence[3])) {
    tables.linuxLetter.emplace(sequence[3], key);
  } else if (sequence.size() == 3 && sequence.starts_with("\x1b[") && IsLetter(sequence[2])) {
    tables.csiLetter.emplace(sequence[2], key);
  } else if (sequence.size() > 3 && sequence.starts_with("\x1b[") && sequence.ends_with('~')) {
    int number = 0;
    for (const char digit : sequence.substr(2, sequence.size() - 3)) number = number * 10 + (digit - '0');
    tables.tilde.emplace(number, key);
  }
}

// The numeric keypad in application mode types its characters (its Enter
// is in the key table).
constexpr std::string_view kKeypadLetters = "Xjklmnopqrstuvwxy";
constexpr std::string_view kKeypadCharacters = "=*+,-./0123456789";

const SequenceTables& Tables() {
  static const SequenceTables tables = [] {
    SequenceTables sorted;
    for (const NamedPcKey& named : kNamedPcKeys) {
      for (const std::string_view sequence : named.terminal) Sort(sequence, named.key, sorted);
    }
    for (std::size_t i = 0; i < kKeypadLetters.size(); ++i) {
      sorted.ss3Letter.emplace(kKeypadLetters[i], PcKey::Char(static_cast<std::uint8_t>(kKeypadCharacters[i])));
    }
    return sorted;
  }();
  return tables;
}

template <typename Key>
std::optional<PcKey> Find(const std::map<Key, PcKey>& table, Key key) {
  const auto found = table.find(key);
  return found == table.end() ? std::nullopt : std::optional<PcKey>(found->second);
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
    return Done(4, Find(Tables().linuxLetter, bytes[3]));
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
    return Done(end + 1, Find(Tables().tilde, number));
  }
  return Done(end + 1, Find(Tables().csiLetter, final));
}

// ESC O …: bytes from index 2 on; modifier digits before the letter are skipped.
Step DecodeSs3(std::string_view bytes) {
  std::size_t end = 2;
  while (end < bytes.size() && ((bytes[end] >= '0' && bytes[end] <= '9') || bytes[end] == ';')) ++end;
  if (end == bytes.size()) return Incomplete();
  return Done(end + 1, Find(Tables().ss3Letter, bytes[end]));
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

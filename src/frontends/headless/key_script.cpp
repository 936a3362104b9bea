// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/headless/key_script.h"

#include <array>
#include <charconv>
#include <optional>

#include "frontends/common/message_text.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/pc_keys.h"

namespace quadrix {
namespace {

// Tries the table of names first, then Ctrl- with one capital letter, then Code: with a number.
// The match is exact, so {Ctrl-a} does not pass as {Ctrl-A}.
std::optional<PcKey> LookUp(std::string_view name) {
  if (const NamedPcKey* named = NamedKeyCalled(name)) return named->key;
  if (name.size() == 6 && name.substr(0, 5) == "Ctrl-" && name[5] >= 'A' && name[5] <= 'Z') {
    // Ctrl-A gives 1 and Ctrl-Z gives 26.
    return PcKey::Char(static_cast<std::uint8_t>(name[5] - 'A' + 1));
  }
  if (name.substr(0, 5) == "Code:") {
    const std::string_view digits = name.substr(5);
    unsigned value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The number must fill the whole rest of the name: "Code:", "Code:12x", "Code:-1" and
    // "Code:256" are all refused.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || value > 255) {
      return std::nullopt;
    }
    return PcKey::Char(static_cast<std::uint8_t>(value));  // a raw code, even 0
  }
  return std::nullopt;
}

// "1.5s", "300ms": a whole number of milliseconds, at most kLongestWaitMs.
std::optional<int> WaitMs(std::string_view text) {
  long long scale = 1;  // ms per unit of the number
  // "ms" has to be tried first, since "300ms" ends in "s" as well.
  if (text.ends_with("ms")) text.remove_suffix(2);
  else if (text.ends_with("s")) text.remove_suffix(1), scale = 1000;
  else return std::nullopt;
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? "" : text.substr(point + 1);
  // Digits are needed on both sides of a point: ".5s" and "1.s" are refused.
  if (whole.empty() || (point != std::string_view::npos && fraction.empty())) return std::nullopt;
  long long ms = 0;
  for (char c : whole) {
    // Testing ms before it grows keeps it below about 36 million however many digits follow, so
    // neither this step nor the scaling by 1000 can overflow.
    if (c < '0' || c > '9' || ms > kLongestWaitMs) return std::nullopt;
    ms = ms * 10 + (c - '0');
  }
  // For "1.5s" the whole part gives 1 * 1000; the fraction loop then lowers scale to 100 and adds
  // 5 * 100, which makes 1500.
  ms *= scale;
  for (char c : fraction) {
    if (c < '0' || c > '9') return std::nullopt;
    scale /= 10;  // a digit below the millisecond must be 0
    // "1.5000s" is accepted and "0.0005s" is not. With "ms" the scale is 0 from the first digit,
    // so "300.0ms" passes and "0.5ms" does not.
    if (scale == 0 && c != '0') return std::nullopt;
    ms += (c - '0') * scale;
  }
  // Needed after the loops as well: "3601s" passes the digit check and exceeds the limit only once
  // scaled.
  if (ms > kLongestWaitMs) return std::nullopt;
  return static_cast<int>(ms);
}

// Names longer than this are unknown anyway; only so much of one is kept
// for the message.
constexpr std::size_t kLongestShownName = 32;

}  // namespace

// The empty key it returns counts as the end, so callers stop their loop and must then look at
// Error(). The stored error also makes every later Next() return the end.
KeyScriptReader::Key KeyScriptReader::Fail(std::size_t start, std::string message) {
  error_ = KeyScriptError{start, std::move(message)};
  return {};
}

// A newline is final only if nothing follows it. In "\n\n" the first one is not, and Next() then
// refuses it as a control character.
bool KeyScriptReader::AtFinalNewline() {
  const int first = bytes_.Peek(0);
  if (first == '\n') return bytes_.Peek(1) < 0;
  if (first != '\r') return false;
  return bytes_.Peek(1) < 0 || (bytes_.Peek(1) == '\n' && bytes_.Peek(2) < 0);
}

KeyScriptReader::Key KeyScriptReader::Next() {
  if (error_ || bytes_.Peek(0) < 0) return {};
  if (ignoreFinalNewline_ && AtFinalNewline()) return {};
  const std::size_t start = ++character_;
  if (bytes_.Peek(0) == '{') {
    if (bytes_.Peek(1) == '{') {
      Advance(2);
      // "{{" is two characters of the script though it types one, so the second is counted here to
      // keep later error positions right.
      ++character_;
      return {{'{'}, 1};
    }
    Advance(1);
    return NamedKey(start);
  }
  // The bytes are gathered into one piece because the decoder takes a view, while the source shows
  // them one at a time.
  char sequence[ScriptBytes::kLookAhead];
  std::size_t length = 0;
  for (int byte; length < sizeof sequence && (byte = bytes_.Peek(length)) >= 0; ++length) {
    sequence[length] = static_cast<char>(byte);
  }
  const std::string_view text(sequence, length);
  std::size_t used = 0;
  const char32_t ch = NextUtf8(text, used);
  // U+FFFD stands for a decoding failure but is also a valid character. Only its own three bytes
  // mean that the script really contains it, and then the code page decides below.
  if (ch == 0xFFFD && text.substr(0, used) != "\xEF\xBF\xBD") {
    // The lead byte and the continuation bytes after it: what was meant as one character.
    std::size_t shown = 1;
    while (shown < length && (static_cast<unsigned char>(text[shown]) & 0xC0) == 0x80) ++shown;
    return Fail(start, "kein gültiges UTF-8 bei Byte " + std::to_string(byte_ + 1) + ": \"" +
                           Shown(text.substr(0, shown)) + "\"");
  }
  Advance(used);
  const std::optional<std::uint8_t> code = UnicodeToCp437(ch);
  // Control characters are refused even if the code page has a code for them, so Enter and Tab
  // have to be written as {Enter} and {Tab}.
  if (!code || ch < 0x20) return Fail(start, "Zeichen nicht in Codepage 437: \"" + Shown(text.substr(0, used)) + "\"");
  return {{*code}, 1};
}

// Starts after the "{", which Next() has consumed and counted; start is the position of that
// brace, where errors are reported.
KeyScriptReader::Key KeyScriptReader::NamedKey(std::size_t start) {
  std::string name;
  std::size_t nameBytes = 0;
  bool closed = false;
  for (int byte; (byte = bytes_.Peek(0)) >= 0;) {
    Advance(1);
    if (byte == '}') {
      closed = true;
      break;
    }
    // Counts every byte but keeps only the first 32, so a missing "}" in a long file does not pull
    // the rest of it into memory.
    if (++nameBytes <= kLongestShownName) name += static_cast<char>(byte);
  }
  if (!closed) return Fail(start, "\"{\" ohne \"}\"");
  // A longer name was cut off, so what is left of it must not be taken for a valid pause; the same
  // test guards the lookup below.
  if (nameBytes <= kLongestShownName && name.starts_with("Wait:")) {
    const std::optional<int> ms = WaitMs(std::string_view(name).substr(5));
    if (!ms) {
      return Fail(start, "Wartezeit wie {Wait:1.5s} oder {Wait:300ms} erwartet, ganze Millisekunden, höchstens 1 Stunde: {" +
                             Shown(name) + "}");
    }
    // Counts the name and the "}". For {Up} at position 1 that adds 3 and gives 4, so the next
    // character is number 5.
    character_ += nameBytes + 1;
    Key pause;
    pause.waitMs = *ms;
    return pause;
  }
  const std::optional<PcKey> key = nameBytes <= kLongestShownName ? LookUp(name) : std::nullopt;
  if (!key) {
    return Fail(start, "unbekannte Taste oder Code außerhalb von 0 bis 255: {" + Shown(name) +
                           (nameBytes > kLongestShownName ? "…" : "") + "}");
  }
  character_ += nameBytes + 1;
  // A key without a character code sends 0 and its scan code. {Code:0} also has code 0 but asks
  // for that single byte, so it is told apart by its name.
  if (key->code == 0 && name.substr(0, 5) != "Code:") return {{0, key->scanCode}, 2};
  return {{key->code}, 1};
}

// Here a final newline is not ignored: it is an error like any other control character.
std::variant<KeySteps, KeyScriptError> ParseKeySteps(std::string_view utf8) {
  StringScriptBytes bytes(utf8);
  KeyScriptReader reader(bytes, false);
  KeySteps steps;
  for (KeyScriptReader::Key key; !(key = reader.Next()).End();) {
    // A pause has count 0 and a key has waitMs -1, so each turn adds either one pause or the one
    // or two codes of a key.
    if (key.waitMs >= 0) steps.push_back(KeyStep::Wait(key.waitMs));
    for (int i = 0; i < key.count; ++i) steps.push_back(KeyStep::Code(key.codes[i]));
  }
  if (reader.Error()) return *reader.Error();
  return steps;
}

std::variant<KeyCodes, KeyScriptError> ParseKeyScript(std::string_view utf8) {
  auto steps = ParseKeySteps(utf8);
  if (const auto* error = std::get_if<KeyScriptError>(&steps)) return *error;
  KeyCodes codes;
  for (const KeyStep& step : std::get<KeySteps>(steps)) {
    if (step.kind == KeyStep::Kind::kCode) codes.push_back(static_cast<std::uint8_t>(step.value));
  }
  return codes;
}

}  // namespace quadrix

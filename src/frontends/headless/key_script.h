// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Key scripts: the keys a headless run types, written as text.
//
//   every character types its code page 437 code ("ä" is 132)
//   {Enter} {Esc} {Space} {Backspace} {Tab} {Ctrl-A}…{Ctrl-Z}
//   {F1}…{F12} {Up} {Down} {Left} {Right} {Home} {End} {PgUp} {PgDn} {Ins} {Del}
//                                       (0 followed by the PC scan code)
//   {Code:N}  the raw code N, 0 to 255
//   {{        a literal "{"
//   {Wait:1.5s} {Wait:300ms}  no key: the next one comes that much later on
//                             the virtual clock (at most an hour)
//
// A script is UTF-8 in its shortest forms only: anything else (an overlong
// form, a surrogate, a value above U+10FFFF, a stray byte) is an error that
// names the byte where it stands.
//
// A script is read a key at a time from a few bytes of look-ahead, so that a
// long script from a file never has to be in memory as a whole.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quadrix {

struct KeyScriptError {
  std::size_t position = 0;  // 1-based character position in the script
  std::string message;       // one line, control characters escaped
};

using KeyCodes = std::vector<std::uint8_t>;

// The bytes of a script, seen a few at a time.
class ScriptBytes {
 public:
  static constexpr std::size_t kLookAhead = 4;  // the longest UTF-8 sequence

  virtual ~ScriptBytes() = default;
  // The byte `ahead` places after the current one (ahead < kLookAhead), or
  // -1 past the end.
  virtual int Peek(std::size_t ahead) = 0;
  virtual void Advance(std::size_t count) = 0;
};

class StringScriptBytes : public ScriptBytes {
 public:
  explicit StringScriptBytes(std::string_view text) : text_(text) {}
  int Peek(std::size_t ahead) override {
    return ahead < text_.size() ? static_cast<unsigned char>(text_[ahead]) : -1;
  }
  void Advance(std::size_t count) override { text_.remove_prefix(count); }

 private:
  std::string_view text_;
};

// Reads the keys of a script in order.
class KeyScriptReader {
 public:
  struct Key {
    std::uint8_t codes[2] = {0, 0};
    int count = 0;    // 1, or 2 for 0 and a scan code; 0 for a pause, at the end or on an error
    int waitMs = -1;  // a pause ({Wait:…}): its length; -1 otherwise
    bool End() const { return count == 0 && waitMs < 0; }
  };

  // A script from a file ignores one final newline (\n, \r\n or \r).
  KeyScriptReader(ScriptBytes& bytes, bool ignoreFinalNewline) : bytes_(bytes), ignoreFinalNewline_(ignoreFinalNewline) {}

  Key Next();
  const std::optional<KeyScriptError>& Error() const { return error_; }

 private:
  bool AtFinalNewline();
  Key NamedKey(std::size_t start);
  Key Fail(std::size_t start, std::string message);
  void Advance(std::size_t count) {
    bytes_.Advance(count);
    byte_ += count;
  }

  ScriptBytes& bytes_;
  bool ignoreFinalNewline_;
  std::size_t character_ = 0;  // characters consumed so far
  std::size_t byte_ = 0;       // and bytes
  std::optional<KeyScriptError> error_;
};

// One step of a run's keys: a key code, a pause before the next one, or the end.
struct KeyStep {
  enum class Kind { kCode, kWait, kEnd };
  Kind kind = Kind::kEnd;
  int value = 0;  // the code, or the pause in ms
  static KeyStep Code(std::uint8_t code) { return {Kind::kCode, code}; }
  static KeyStep Wait(int ms) { return {Kind::kWait, ms}; }
  bool operator==(const KeyStep&) const = default;
};
using KeySteps = std::vector<KeyStep>;

// The longest pause a {Wait:…} may ask for.
inline constexpr int kLongestWaitMs = 3600 * 1000;

[[nodiscard]] std::variant<KeySteps, KeyScriptError> ParseKeySteps(std::string_view utf8);
// The key codes alone, without the pauses.
[[nodiscard]] std::variant<KeyCodes, KeyScriptError> ParseKeyScript(std::string_view utf8);

}  // namespace quadrix

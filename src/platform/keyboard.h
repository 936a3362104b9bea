// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The PC keyboard as the program reads it: a queue of key codes. A key with a
// character gives its code page 437 code; a key without one (function and
// cursor keys) gives 0 and then its scan code, so it counts as two keys.

#include <cstdint>
#include <deque>
#include <string>

#include "platform/host.h"

namespace quadrix {

// A key as a front-end delivers it.
struct PcKey {
  std::uint8_t code = 0;      // the character's code page 437 code, 0 for an extended key
  std::uint8_t scanCode = 0;  // for an extended key (code 0): its PC scan code

  static constexpr PcKey Char(std::uint8_t code) { return {code, 0}; }
  static constexpr PcKey Extended(std::uint8_t scanCode) { return {0, scanCode}; }
  bool operator==(const PcKey&) const = default;
  std::string ToString() const;  // "13" or "0+72"
};

// Codes of the keys with a character that the program acts on.
namespace keycode {
inline constexpr std::uint8_t kCtrlD = 4;  // recalls one character of the previous entry
inline constexpr std::uint8_t kCtrlF = 6;  // recalls the rest of it
inline constexpr std::uint8_t kBackspace = 8;
inline constexpr std::uint8_t kTab = 9;
inline constexpr std::uint8_t kEnter = 13;
inline constexpr std::uint8_t kEscape = 27;
inline constexpr std::uint8_t kSpace = 32;
}  // namespace keycode

// PC scan codes of the keys without a character (pc_keys.h names them).
namespace scan {
inline constexpr std::uint8_t kShiftTab = 15;
inline constexpr std::uint8_t kF1 = 59;  // F1..F10 are 59..68
inline constexpr std::uint8_t kF11 = 133;
inline constexpr std::uint8_t kF12 = 134;
inline constexpr std::uint8_t kHome = 71;
inline constexpr std::uint8_t kUp = 72;
inline constexpr std::uint8_t kPgUp = 73;
inline constexpr std::uint8_t kLeft = 75;
inline constexpr std::uint8_t kRight = 77;
inline constexpr std::uint8_t kEnd = 79;
inline constexpr std::uint8_t kDown = 80;
inline constexpr std::uint8_t kPgDn = 81;
inline constexpr std::uint8_t kIns = 82;
inline constexpr std::uint8_t kDel = 83;
}  // namespace scan

class KeyQueue {
 public:
  void Push(PcKey key) {
    codes_.push_back(key.code);
    if (key.code == 0) codes_.push_back(key.scanCode);
  }
  void PushCode(std::uint8_t code) { codes_.push_back(code); }
  bool Empty() const { return codes_.empty(); }
  std::uint8_t Pop() {
    const std::uint8_t code = codes_.front();
    codes_.pop_front();
    return code;
  }

 private:
  std::deque<std::uint8_t> codes_;
};

class Keyboard {
 public:
  explicit Keyboard(Host& host) : host_(host) {}

  std::uint8_t ReadKey();  // blocks; no echo
  bool KeyPending();       // does not consume
  // Where a front-end puts the keys that arrive between the program's reads.
  KeyQueue& Queue() { return queue_; }

 private:
  Host& host_;
  KeyQueue queue_;
};

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Turns the bytes a terminal sends for its keys into the PC's key codes.
//
// Pure and table-driven: bytes go in, PcKeys come out. A terminal sends the
// Escape key as the lone byte ESC, and the cursor and function keys as
// sequences that start with ESC, so an ESC alone stays pending until either
// more bytes arrive or the caller reports that the short wait for them has
// passed (TimeoutPassed); only then is it the Escape key.
//
// Understood: CSI forms (ESC [ … letter or ~, with any modifier parameters,
// as xterm, VT220, rxvt and the Linux console send them), SS3 forms (ESC O …,
// cursor keys in application mode, F1-F4, the keypad), the Linux console's
// ESC [ [ A … E for F1-F5, control bytes, and text, in UTF-8 or in the
// locale's character set of one byte a character, which is mapped to
// code page 437 (a character the code page lacks is dropped). Answers to the
// start's queries that came too late are dropped: application and device
// control strings (ESC _ … ESC \, ESC P … ESC \) and CSI sequences with a
// private marker (ESC [ ? … c, ESC [ > … c).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/terminal/input_charset.h"
#include "platform/keyboard.h"

namespace quadrix {

class KeyDecoder {
 public:
  // How long to wait for the rest of a sequence after a lone ESC.
  static constexpr int kEscapeTimeoutMs = 50;

  void Feed(std::string_view bytes);
  // The wait for more bytes is over: a pending lone ESC is the Escape key,
  // an unfinished sequence is resolved or dropped.
  void TimeoutPassed();
  // Bytes are held back waiting for the rest of a sequence.
  bool WaitingForMore() const { return !pending_.empty(); }
  // The keys decoded so far, in order; the decoder forgets them.
  std::vector<PcKey> TakeKeys();
  void Reset();
  // Bytes from 0x80 on are these characters, not UTF-8.
  void SetUpperHalf(const UpperHalf& half) { upperHalf_ = half; }

 private:
  void Decode(bool timedOut);

  std::string pending_;
  std::vector<PcKey> keys_;
  std::optional<UpperHalf> upperHalf_;
};

}  // namespace quadrix

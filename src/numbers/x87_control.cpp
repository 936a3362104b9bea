// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/x87_control.h"

namespace quadrix {

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
std::uint16_t X87ControlWord() {
  std::uint16_t word;
  // Volatile, since the word can change between two calls unseen by the compiler, which could
  // otherwise reuse an earlier read.
  asm volatile("fnstcw %0" : "=m"(word));
  return word;
}

void LoadX87ControlWord(std::uint16_t word) { asm volatile("fldcw %0" : : "m"(word)); }
#else
// Equal to the program's word, so HoldProgramControlWord returns false here and loads nothing.
std::uint16_t X87ControlWord() { return kProgramControlWord; }

void LoadX87ControlWord(std::uint16_t) {}
#endif

bool HoldProgramControlWord() {
  // Compares the whole word, so a differing exception mask alone also causes a reload.
  if (X87ControlWord() == kProgramControlWord) return false;
  LoadX87ControlWord(kProgramControlWord);
  return true;
}

}  // namespace quadrix

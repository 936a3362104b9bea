// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The x87's control word, which decides the precision and rounding of every
// Real80 operation. The program computes with 64-bit significands, rounded
// to nearest, all exceptions masked: 0x037F. Linux starts a process so;
// Windows' documented default is 0x027F (53-bit significands), and a library
// the program calls into (a graphics driver behind SDL) may change it. So the
// program sets it at its start and again after such calls.

#include <cstdint>

namespace quadrix {

inline constexpr std::uint16_t kProgramControlWord = 0x037F;

// The control word in force (kProgramControlWord where Real80 is not the x87's).
std::uint16_t X87ControlWord();
void LoadX87ControlWord(std::uint16_t word);

// Loads kProgramControlWord unless it is in force already; true when
// something had left another.
bool HoldProgramControlWord();

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The conventions every screen follows: the SPACE wait, the rejection tone,
// reading a line and a number, writing at a form's place.

#include <optional>
#include <string>
#include <string_view>

#include "numbers/real.h"
#include "shell/shell_state.h"

namespace quadrix {

// Blinking " Drücke SPACE" at columns 35-48 of row 25 until SPACE; other keys
// are passed over silently. Leaves background 0 and text colour 15.
void WaitForSpace(ShellState& p);

// The rejection signal: 440 Hz for 100 ms, then silence.
void ErrorBeep(ShellState& p);

// Line input with echo at the cursor: Backspace, Escape, Ctrl-D and Ctrl-F
// (recall from the previous entry), at most 126 characters; Enter ends the
// line and moves the cursor to column 1 of the next row. Returns the line in
// code page 437. Also used alone as an Enter pause.
std::string ReadLine(ShellState& p);

// Reads one number at the cursor. Enter alone goes on with a fresh line; text
// that is not a number, or a value beyond Real80, is answered with ErrorBeep,
// erased, and read again, so the result is always a finite number.
Real80 ReadReal(ShellState& p);

// A form's field: the prompt written at the cursor, or at a window-relative
// column and row, and the number read behind it.
Real80 ReadRealAfter(ShellState& p, std::string_view prompt);
Real80 ReadRealAt(ShellState& p, int column, int row, std::string_view prompt);

// Form-drawing helpers: a piece of text repeated ("═" × 74), and text written
// at a window-relative column, row.
std::string Repeat(std::string_view piece, int count);
void WriteAt(TextConsole& text, int column, int row, std::string_view utf8);

}  // namespace quadrix

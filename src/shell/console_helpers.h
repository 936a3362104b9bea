#pragma once
// The conventions every screen follows: the SPACE wait, the rejection tone,
// reading a number and writing one.

#include <initializer_list>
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

// The number at the start of a line, if the line holds one in the accepted
// form (blanks and control characters before it skipped, the rest dropped).
enum class ParseOutcome { kNumber, kEmpty, kRejected };
struct ParsedLine {
  ParseOutcome outcome = ParseOutcome::kEmpty;
  Real80 value = 0;
};
ParsedLine ParseRealLine(std::string_view line);

// The program's one display format of numbers, d decimals (at most 18).
std::string FormatReal(Real80 x, int decimals);

// Writes FormatReal(x, d) at the cursor in the current colours.
void WriteReal(ShellState& p, Real80 x, int decimals = 2);

// A function row as the forms write it: each number at 2 decimals followed by
// the fixed text that joins it to the next ("x^3 + "). No term is left out,
// a negative one keeps its own minus sign.
struct Term {
  Real80 value;
  std::string_view after;
};
void WriteTerms(ShellState& p, std::initializer_list<Term> terms);

// Form-drawing helpers: a piece of text repeated ("═" × 74), and text written
// at a window-relative column, row.
std::string Repeat(std::string_view piece, int count);
void WriteAt(TextConsole& text, int column, int row, std::string_view utf8);

}  // namespace quadrix

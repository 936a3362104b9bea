// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/console_helpers.h"

#include <algorithm>

#include "platform/pc_colours.h"
#include "shell/parse_real.h"

namespace quadrix {
namespace {

using keycode::kEnter;
using keycode::kEscape;
using keycode::kBackspace;
using keycode::kCtrlD;
using keycode::kCtrlF;
using keycode::kSpace;

constexpr std::size_t kMaxLineLength = 126;

void EraseLastCharacter(TextConsole& text) {
  text.CursorBack();
  text.WriteCode(' ');
  text.CursorBack();
}

// Turns a screen position into the window-relative, 1-based one GotoXY takes: with the window's
// left edge at 35, screen column 35 becomes 1.
void MoveTo(TextConsole& text, TextPosition screenPosition) {
  text.GotoXY(screenPosition.column - text.Window().left + 1, screenPosition.row - text.Window().top + 1);
}

}  // namespace

void WaitForSpace(ShellState& p) {
  TextConsole& text = p.pc.text;
  std::uint8_t key = 0;
  do {
    // The narrow window confines ClearScreen to the prompt's cells, so the rest of the screen
    // survives.
    text.SetWindow(35, 25, 49, 25);
    text.TextBackground(colour::kBlack);
    text.TextColor(colour::kBlack);
    text.ClearScreen();
    text.TextColor(colour::kBlink + colour::kLightCyan);
    text.Write(" Drücke SPACE");
    key = p.pc.keyboard.ReadKey();
    // Restored before the key is tested, so the full-screen window is in place on return whatever
    // window the caller had.
    text.SetWindow(1, 1, TextConsole::kColumns, TextConsole::kRows);
  } while (key != kSpace);
  text.TextColor(colour::kWhite);
}

void ErrorBeep(ShellState& p) {
  p.pc.speaker.Tone(440);
  p.pc.clock.Delay(100);
  p.pc.speaker.Silence();
}

std::string ReadLine(ShellState& p) {
  TextConsole& text = p.pc.text;
  std::string line;
  // Line and echo grow together, one cell per character; the erasing here and in ReadReal counts
  // on that. At the limit a character is neither stored nor echoed.
  const auto type = [&](char c) {
    if (line.size() >= kMaxLineLength) return;
    line += c;
    text.WriteCode(static_cast<std::uint8_t>(c));
  };
  for (;;) {
    const std::uint8_t key = p.pc.keyboard.ReadKey();
    if (key == kEnter) break;
    if (key == 0) {
      p.pc.keyboard.ReadKey();  // an extended key types nothing; drop its scan code too
    } else if (key == kBackspace) {
      if (!line.empty()) {
        line.pop_back();
        EraseLastCharacter(text);
      }
    } else if (key == kEscape) {
      while (!line.empty()) {
        line.pop_back();
        EraseLastCharacter(text);
      }
    } else if (key == kCtrlD) {
      // Recall goes by position, not from the start: with "12.5" remembered and "3" typed, Ctrl-D
      // adds "2", while Ctrl-F adds "2.5" to make "32.5".
      if (line.size() < p.previousLine.size()) type(p.previousLine[line.size()]);
    } else if (key == kCtrlF) {
      while (line.size() < p.previousLine.size() && line.size() < kMaxLineLength) type(p.previousLine[line.size()]);
    } else if (key >= kSpace) {
      type(static_cast<char>(key));
    }
  }
  text.LineBreak();
  // An empty line keeps the older entry for recall. Text that ReadReal later rejects is remembered
  // too, so Ctrl-F can bring it back for correction.
  if (!line.empty()) p.previousLine = line;
  return line;
}

namespace {

// Where an entry began and how long it was, followed up the screen when the
// echo scrolled the window; cells that scrolled out of it are gone already.
struct EchoedEntry {
  TextPosition start;
  int length;
};

// Treats the window as one run of cells and moves the start back one width per scroll. In an
// 80-column window, 30 characters from column 70 of the top row start at offset 69; one scroll
// makes that -11, leaving 19 cells from the top left corner.
EchoedEntry FollowScrolling(const TextConsole& text, TextPosition start, int length, std::uint64_t scrolls) {
  const TextWindow& w = text.Window();
  const int width = w.right - w.left + 1;
  long offset = static_cast<long>(start.row - w.top) * width + (start.column - w.left);
  // Capping at the window's height keeps the 64-bit count from overflowing the product.
  offset -= static_cast<long>(std::min<std::uint64_t>(scrolls, w.bottom - w.top + 1)) * width;
  if (offset < 0) {
    length = static_cast<int>(std::max<long>(0, length + offset));
    offset = 0;
  }
  return {{w.left + static_cast<int>(offset % width), w.top + static_cast<int>(offset / width)}, length};
}

}  // namespace

Real80 ReadReal(ShellState& p) {
  TextConsole& text = p.pc.text;
  for (;;) {
    // Both must be read before ReadLine, whose echo and closing line break move the cursor and may
    // scroll the window.
    const TextPosition start = text.Cursor();
    const std::uint64_t scrollsBefore = text.ScrollCount();
    const std::string line = ReadLine(p);
    const ParsedLine parsed = ParseRealLine(line);
    if (parsed.outcome == ParseOutcome::kNumber) return parsed.value;
    if (parsed.outcome == ParseOutcome::kEmpty) continue;  // Enter alone: a fresh line below

    // Not a number: the tone, the typed text erased, and the entry read again
    // where it began.
    ErrorBeep(p);
    const EchoedEntry echoed =
        FollowScrolling(text, start, static_cast<int>(line.size()), text.ScrollCount() - scrollsBefore);
    text.EraseRun(echoed.start, echoed.length);
    // The next pass takes its start from the cursor, so it must be back at the entry's first cell.
    MoveTo(text, echoed.start);
  }
}

// A count of zero or less gives an empty string.
std::string Repeat(std::string_view piece, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}

// ReadReal notes its start after the prompt is written, so a rejected entry is erased without
// touching the prompt.
Real80 ReadRealAfter(ShellState& p, std::string_view prompt) {
  p.pc.text.Write(prompt);
  return ReadReal(p);
}

Real80 ReadRealAt(ShellState& p, int column, int row, std::string_view prompt) {
  p.pc.text.GotoXY(column, row);
  return ReadRealAfter(p, prompt);
}

void WriteAt(TextConsole& text, int column, int row, std::string_view utf8) {
  text.GotoXY(column, row);
  text.Write(utf8);
}

}  // namespace quadrix

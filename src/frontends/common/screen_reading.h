// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The screen as text for people who do not see it: a screen reader on the
// page, the English reading aid. Frame glyphs (box drawing, shading, blocks)
// become spaces, the code page 437 letters their Unicode letters.
//
// A row's segments are its pieces of text between runs of two or more spaces,
// so that a menu's columns, a label and its value, or a frame's two sides stay
// apart; ReadableRow joins them with one space each.

#include <array>
#include <string>
#include <vector>

#include "platform/graphics_screen.h"
#include "platform/text_console.h"

namespace quadrix {

// True for the codes the PC draws frames and bars with (176–223).
bool IsFrameGlyph(std::uint8_t code);

// The pieces of text of a row (1-25) in UTF-8, left to right.
std::vector<std::string> RowSegments(const TextConsole& text, int row);

// The pieces of a line of text (a text on the graphics screen).
std::vector<std::string> SplitSegments(std::string_view line);

// The row as one line: its segments joined by single spaces.
std::string ReadableRow(const TextConsole& text, int row);

// The field of a form that column (1-80) of the row stands in: the segment
// there, or else the last one before it, or else the first, with the start
// of its label when that stands apart ("Eingabe von Parameter" "d: 5");
// "" for an empty row.
std::string FieldAt(const TextConsole& text, int row, int column);

// Whether any visible character of the row blinks.
bool RowBlinks(const TextConsole& text, int row);

// The pictures the program draws, told apart by their texts.
enum class PictureKind { kPlot, kSignum, kComplex, kAnimation, kBlank };
PictureKind KindOfPicture(const GraphicsScreen& screen);

// What the graphics screen shows: first a short German sentence naming the
// picture, then the description's lines (picture_description.h), then its
// texts from top to bottom, left to right.
std::vector<std::string> GraphicsReading(const GraphicsScreen& screen, const std::vector<std::string>& description = {});

// The screen as lines of text: the 25 rows of the text screen, or the
// graphics screen's reading; each with its segments and whether it blinks.
struct ScreenLines {
  bool graphics = false;
  int cursorRow = 0;  // 1-25; 0 on the graphics screen
  std::vector<std::string> rows;
  std::vector<std::vector<std::string>> segments;
  std::vector<bool> blinking;
};
ScreenLines ReadScreenLines(const TextConsole& text, const GraphicsScreen& graphics,
                            const std::vector<std::string>& description = {});

// The lines a live region announces when the screen went from `before` to
// `now` (0-based): those that changed, neither empty nor blinking; on a
// change between text and graphics (or without `before`) all of them.
std::vector<std::size_t> ChangedLines(const ScreenLines& now, const ScreenLines* before);

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/headless/screen_state.h"

#include <array>

#include "frontends/common/json_string.h"
#include "platform/cp437.h"
#include "platform/graphics_screen.h"

namespace quadrix {
namespace {

// Adds one member, an array of one string per screen row; cellText appends what a single cell
// contributes. The member ends in a comma, so the caller must write another after it.
template <typename CellText>
void AppendRows(std::string& out, const char* name, const TextConsole& text, CellText cellText) {
  out += "  \"";
  out += name;
  out += "\": [";
  for (int row = 1; row <= TextConsole::kRows; ++row) {
    std::string line;
    for (int column = 1; column <= TextConsole::kColumns; ++column) cellText(line, text.At(column, row));
    out += row == 1 ? "\n    " : ",\n    ";
    AppendJsonString(out, line);
  }
  out += "\n  ],\n";
}

}  // namespace

std::string ScreenStateJson(const Pc& pc, const RunOutcome& outcome, std::int64_t elapsedMs) {
  const TextConsole& text = pc.text;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "{\n";
  out += "  \"ended\": " + std::string(outcome.ended ? "true" : "false") + ",\n";
  // The exit code is null until the program has ended, so a run still going cannot be mistaken for
  // one that returned 0.
  out += "  \"exitCode\": " + (outcome.ended ? std::to_string(outcome.exitCode) : std::string("null")) + ",\n";
  out += "  \"mode\": \"" + std::string(pc.graphics.IsOpen() ? "graphics" : "text") + "\",\n";
  out += "  \"cursor\": [" + std::to_string(text.Cursor().column) + ", " + std::to_string(text.Cursor().row) + "],\n";
  // The four arrays run in parallel: the nth character of a row describes column n in each. In
  // "text" that means characters, not bytes, as a code page 437 glyph may take several bytes in
  // UTF-8.
  AppendRows(out, "text", text, [](std::string& line, const Cell& cell) { AppendUtf8(line, Cp437ToUnicode(cell.code)); });
  // One hex digit keeps a colour to one character: 14 is written as "e".
  AppendRows(out, "fg", text, [](std::string& line, const Cell& cell) { line += kHex[cell.Foreground()]; });
  AppendRows(out, "bg", text, [](std::string& line, const Cell& cell) { line += kHex[cell.Background()]; });
  AppendRows(out, "blink", text, [](std::string& line, const Cell& cell) { line += cell.Blinks() ? '1' : '0'; });
  if (pc.graphics.IsOpen()) {
    std::array<long, 16> histogram{};
    // The mask keeps the index within the 16 counters.
    for (std::uint8_t colour : pc.graphics.Pixels()) ++histogram[colour & 0x0F];
    out += "  \"graphics\": {\"width\": " + std::to_string(GraphicsScreen::kWidth) +
           ", \"height\": " + std::to_string(GraphicsScreen::kHeight) + ", \"histogram\": {";
    bool first = true;
    for (int colour = 0; colour < 16; ++colour) {
      // Colours that do not occur are left out: a screen of two colours might give {"0": 300000,
      // "15": 7200}, which adds up to 640×480.
      if (histogram[colour] == 0) continue;
      out += first ? "" : ", ";
      out += "\"" + std::to_string(colour) + "\": " + std::to_string(histogram[colour]);
      first = false;
    }
    out += "}},\n";
  }
  // Written last and without a comma, which makes the trailing commas of the members before it
  // valid JSON.
  out += "  \"elapsedMs\": " + std::to_string(elapsedMs) + "\n}\n";
  return out;
}

}  // namespace quadrix

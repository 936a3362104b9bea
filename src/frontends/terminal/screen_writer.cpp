// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/terminal/screen_writer.h"

#include "frontends/terminal/ascii_glyphs.h"
#include "frontends/terminal/cursor_addressing.h"
#include "platform/cp437.h"

namespace quadrix {
namespace {

// Glyphs every terminal draws one cell wide: ASCII, Latin-1, and the box
// drawing and block elements. Others (Greek letters, arrows, ☺ ♥ ■ …) are
// "ambiguous" in Unicode's width tables, so the cursor is placed afresh
// after them.
bool SurelyNarrow(char32_t glyph) {
  return (glyph >= 0x20 && glyph < 0x7F) || (glyph >= 0xA0 && glyph <= 0xFF) || (glyph >= 0x2500 && glyph <= 0x259F);
}

// A control code (C0, DEL, C1) would act instead of showing: a blank instead.
char32_t Printable(char32_t glyph) {
  return glyph < 0x20 || (glyph >= 0x7F && glyph < 0xA0) ? U' ' : glyph;
}

}  // namespace

void AppendGlyph(std::string& out, char32_t glyph) { AppendUtf8(out, Printable(glyph)); }

void ScreenWriter::Invalidate() { valid_ = false; }

void ScreenWriter::MoveTo(int column, int row, std::string& out) {
  if (column == cursorColumn_ && row == cursorRow_) return;
  AppendCursorMove(out, column, row);
  cursorColumn_ = column;
  cursorRow_ = row;
}

void ScreenWriter::SetAttributes(const TermCell& cell, std::string& out) {
  std::string parameters;
  auto add = [&parameters](auto&& append) {
    if (!parameters.empty()) parameters += ';';
    append();
  };
  const bool known = attributes_.has_value();
  if (!known || attributes_->reverse != cell.reverse) add([&] { parameters += cell.reverse ? "7" : "27"; });
  if (!known || attributes_->foreground != cell.foreground) {
    add([&] { AppendSgrColour(parameters, cell.foreground, false); });
  }
  if (!known || attributes_->background != cell.background) {
    add([&] { AppendSgrColour(parameters, cell.background, true); });
  }
  if (parameters.empty()) return;
  out += "\x1b[" + parameters + "m";
  attributes_ = cell;
}

void ScreenWriter::Render(const CellGrid& wanted, std::optional<CursorCell> cursor, std::string& out) {
  const std::size_t start = out.size();
  if (!valid_ || front_.Columns() != wanted.Columns() || front_.Rows() != wanted.Rows()) {
    // Start from a blank screen in the default colours; every cell follows.
    out += "\x1b[?25l\x1b[0m\x1b[H\x1b[2J";
    attributes_ = TermCell{};
    cursorColumn_ = cursorRow_ = 0;
    shownCursor_.reset();
    front_.Resize(wanted.Columns(), wanted.Rows());
    TermCell impossible;
    impossible.glyph = U'\0';  // matches no wanted cell
    front_.Fill(impossible);
    valid_ = true;
  }
  bool changed = false;
  for (int row = 0; row < wanted.Rows(); ++row) {
    for (int column = 0; column < wanted.Columns(); ++column) {
      const TermCell& cell = wanted.At(column, row);
      TermCell& shown = front_.At(column, row);
      if (cell == shown) continue;
      if (!changed && out.size() == start) out += "\x1b[?25l";  // no cursor flickering through the update
      changed = true;
      MoveTo(column, row, out);
      SetAttributes(cell, out);
      const char32_t glyph = ascii_ ? static_cast<char32_t>(AsciiFor(Printable(cell.glyph))) : cell.glyph;
      AppendGlyph(out, glyph);
      shown = cell;
      if (SurelyNarrow(Printable(glyph))) {
        ++cursorColumn_;
      } else {
        cursorColumn_ = cursorRow_ = -1;
      }
    }
  }
  if (out.size() == start && cursor == shownCursor_) return;  // nothing to do
  if (cursor) {
    MoveTo(cursor->column, cursor->row, out);
    out += "\x1b[?25h";
  } else if (out.size() == start) {  // otherwise hidden at the start of the update already
    out += "\x1b[?25l";
  }
  shownCursor_ = cursor;
}

}  // namespace quadrix

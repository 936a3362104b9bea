// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether the PC's underline cursor can be seen: it takes the text colour of
// its cell, so on a cell whose text colour is its background (behind the
// title, where the program hides it so) it cannot. Every front-end hides its
// cursor there.

#include "platform/text_console.h"

namespace quadrix {

inline bool CursorCanBeSeen(const TextConsole& text) {
  const TextPosition cursor = text.Cursor();
  if (cursor.column < 1 || cursor.column > TextConsole::kColumns || cursor.row < 1 || cursor.row > TextConsole::kRows) {
    return false;
  }
  const Cell& cell = text.At(cursor.column, cursor.row);
  return cell.Foreground() != cell.Background();
}

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/screen_phases.h"

#include "render/blink_cadence.h"
#include "render/cursor_visibility.h"

namespace quadrix {

// Works out which blink phases a text screen shows and when they next change it. PhasesAt and
// MsUntilPhaseChange apply the same two tests to the console, so a wait is reported only for a
// phase that can alter the picture.
bool BlinkMatters(const TextConsole& console) {
  for (int row = 1; row <= TextConsole::kRows; ++row) {
    for (int column = 1; column <= TextConsole::kColumns; ++column) {
      const Cell& cell = console.At(column, row);
      if (cell.Blinks() && cell.Foreground() != cell.Background()) return true;
    }
  }
  return false;
}

TextRenderOptions PhasesAt(const TextConsole& console, std::int64_t clockMs) {
  return {.blinkVisible = !BlinkMatters(console) || BlinkPhaseVisible(clockMs),
          .cursorVisible = CursorCanBeSeen(console) && CursorPhaseVisible(clockMs)};
}

int MsUntilPhaseChange(const TextConsole& console, std::int64_t clockMs) {
  std::int64_t next = -1;
  if (CursorCanBeSeen(console)) next = NextCursorChange(clockMs);
  if (BlinkMatters(console)) {
    const std::int64_t blink = NextBlinkChange(clockMs);
    // The earlier change wins: from clock 0 the cursor changes at 115 ms and blinking text at 229
    // ms, so the result is 115.
    if (next < 0 || blink < next) next = blink;
  }
  return next < 0 ? -1 : static_cast<int>(next - clockMs);
}

}  // namespace quadrix

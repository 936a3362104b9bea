#include "render/screen_phases.h"

namespace quadrix {
namespace {

// The next time after nowMs at which phase() gives another answer; the phase
// functions are the authority, so this steps through them (a toggle is at
// most a quarter of a second away).
int MsUntilToggle(std::int64_t nowMs, bool (*phase)(std::int64_t)) {
  const bool current = phase(nowMs);
  for (int ms = 1; ms <= 1000; ++ms) {
    if (phase(nowMs + ms) != current) return ms;
  }
  return 1000;
}

}  // namespace

bool BlinkMatters(const TextConsole& console) {
  for (int row = 1; row <= TextConsole::kRows; ++row) {
    for (int column = 1; column <= TextConsole::kColumns; ++column) {
      const Cell& cell = console.At(column, row);
      if (cell.Blinks() && cell.Foreground() != cell.Background()) return true;
    }
  }
  return false;
}

bool CursorMatters(const TextConsole& console) {
  const TextPosition cursor = console.Cursor();
  const Cell& cell = console.At(cursor.column, cursor.row);
  return cell.Foreground() != cell.Background();
}

TextRenderOptions PhasesAt(const TextConsole& console, std::int64_t clockMs) {
  return {.blinkVisible = !BlinkMatters(console) || BlinkPhaseVisible(clockMs),
          .cursorVisible = CursorMatters(console) && CursorPhaseVisible(clockMs)};
}

int MsUntilPhaseChange(const TextConsole& console, std::int64_t clockMs) {
  int wake = -1;
  if (CursorMatters(console)) wake = MsUntilToggle(clockMs, CursorPhaseVisible);
  if (BlinkMatters(console)) {
    const int blink = MsUntilToggle(clockMs, BlinkPhaseVisible);
    if (wake < 0 || blink < wake) wake = blink;
  }
  return wake;
}

}  // namespace quadrix

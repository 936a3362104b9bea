#pragma once
// The blink and cursor phases a text screen shows at a moment, for a
// front-end that presents in real time: which phase is visible now, and how
// long until the picture changes by itself. A phase that nothing on the screen
// shows (no visible blinking cell, a cursor in its own background colour)
// never changes the picture, so a waiting program need not wake for it.

#include <cstdint>

#include "platform/text_console.h"
#include "render/text_renderer.h"

namespace quadrix {

// Some blinking cell shows a glyph whose colour differs from its background.
bool BlinkMatters(const TextConsole& console);
// The underline cursor takes the cell's text colour: on a cell whose text
// colour is its background it cannot be seen.
bool CursorMatters(const TextConsole& console);

// The phases to render at `clockMs` of a clock that starts in the visible
// phase; a phase that does not matter is shown as visible (blink) or
// hidden (cursor), so that it never changes the picture.
TextRenderOptions PhasesAt(const TextConsole& console, std::int64_t clockMs);

// Milliseconds from `clockMs` until PhasesAt gives another answer; -1 when it never will.
int MsUntilPhaseChange(const TextConsole& console, std::int64_t clockMs);

}  // namespace quadrix

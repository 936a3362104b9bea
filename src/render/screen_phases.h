// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The blink and cursor phases a text screen shows at a moment, for a
// front-end that presents in real time: which phase is visible now, and how
// long until the picture changes by itself. A phase that nothing on the screen
// shows (no visible blinking cell, a cursor that cannot be seen) never
// changes the picture, so a waiting program need not wake for it.

#include <cstdint>

#include "platform/text_console.h"
#include "render/text_renderer.h"

namespace quadrix {

// Some blinking cell shows a glyph whose colour differs from its background.
bool BlinkMatters(const TextConsole& console);

// The phases to render at `clockMs` of the blink clock (render/blink_cadence.h);
// a phase that does not matter is shown as visible (blink) or hidden
// (cursor), so that it never changes the picture.
TextRenderOptions PhasesAt(const TextConsole& console, std::int64_t clockMs);

// Milliseconds from `clockMs` until PhasesAt gives another answer; -1 when it never will.
int MsUntilPhaseChange(const TextConsole& console, std::int64_t clockMs);

}  // namespace quadrix

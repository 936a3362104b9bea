// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The VGA's blink and cursor cadence, the one every front-end shows.
//
// The VGA derives both from its 70 Hz frame counter: the cursor toggles every
// 8 frames (about 114 ms), blinking text every 16 frames (about 229 ms). Here
// the counter is a clock in ms that starts at 0 in the visible phase, so a
// headless run can ask for either phase and a front-end can sleep until the
// next change.

#include <cstdint>

namespace quadrix {

bool CursorPhaseVisible(std::int64_t ms);
bool BlinkPhaseVisible(std::int64_t ms);

// The first ms after `ms` at which the phase is the other one.
std::int64_t NextCursorChange(std::int64_t ms);
std::int64_t NextBlinkChange(std::int64_t ms);

}  // namespace quadrix

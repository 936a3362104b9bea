// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The screen state of a run as JSON: text cells with their colours, the
// cursor, the mode and, while the graphics screen is open, a histogram of its
// colours.

#include <cstdint>
#include <string>

#include "frontends/common/run_program.h"
#include "platform/pc.h"

namespace quadrix {

std::string ScreenStateJson(const Pc& pc, const RunOutcome& outcome, std::int64_t elapsedMs);

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Topic 3: n! for n from 0 to 1754, beside Stirling's approximation.

#include "topics/topic_state.h"

namespace quadrix {

// Main-menu key "3": runs the topic to completion with its own screens.
void FactorialModule(TopicState& p);

}  // namespace quadrix

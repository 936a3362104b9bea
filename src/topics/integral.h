// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Topic 2: the definite integral of a quintic, and its plot with both bounds.

#include "topics/topic_state.h"

namespace quadrix {

// Main-menu key "2": runs the topic to completion with its own screens.
void IntegralModule(TopicState& p);

}  // namespace quadrix

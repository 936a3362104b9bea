// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Topic 4: Newton's method for a root of a quintic, step by step.

#include "topics/topic_state.h"

namespace quadrix {

// Main-menu key "4": runs the topic to completion with its own screens.
void NewtonModule(TopicState& p);

}  // namespace quadrix

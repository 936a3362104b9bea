// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Topic 1: the cubic f(x) = ax³ + bx² + cx + d, analysed and plotted.

#include "topics/topic_state.h"

namespace quadrix {

// Main-menu key "1": runs the topic to completion with its own screens.
void DifferentialModule(TopicState& p);

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Topic 8's vector tips, open for tests of their rounding.

#include "topics/topic_state.h"

namespace quadrix {

// Main-menu key "8": runs the topic to completion with its own screens.
void ComplexModule(TopicState& p);

// The pixels of the vector tips: x = 300 + N(10·r), y = 200 − N(8.333·m).
// tipZ is filled only `withResult`. Call only for numbers inside the drawing
// ranges, so every coordinate is a small integer.
void ComputeVectorTips(TopicState& p, bool withResult);

}  // namespace quadrix

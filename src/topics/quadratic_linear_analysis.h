// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The differential topic's analyses of a function whose leading coefficient
// a is zero. Each writes its findings in yellow into rows 10 to 16 of the
// topic's form and leaves text colour 15 (white) behind.

#include "topics/topic_state.h"

namespace quadrix {

// a = 0, b ≠ 0: roots, vertex and y-intercept of bx² + cx + d.
void AnalyzeQuadratic(TopicState& p);
// a = 0, b = 0: the root of cx + d, or the line parallel to the x axis.
void AnalyzeLinear(TopicState& p);

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The cubic analysis of the differential topic (a ≠ 0 in
// f(x) = ax³ + bx² + cx + d, coefA..coefD); quadratic_linear_analysis.h has
// the other two. Each writes its findings in yellow into rows 10 to 16 of the topic's form and
// leaves text colour 15 (white) behind.

#include "topics/topic_state.h"

namespace quadrix {

// a ≠ 0: extreme points, inflection point and y-intercept.
void AnalyzeCubic(TopicState& p);
}  // namespace quadrix

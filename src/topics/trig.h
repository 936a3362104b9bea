// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Topic 5's column rule, open for tests: the sine, cosine, tangent and
// cotangent of one column of the table.

#include "numbers/real.h"
#include "topics/topic_state.h"

namespace quadrix {

// Main-menu key "5": runs the topic to completion with its own screens.
void TrigModule(TopicState& p);

// Writes the column's four cells at `column` (rows 14 to 17) in the current
// colours from the sine and cosine already in p.trig, and sets the column's
// tangent and cotangent registers where they are defined.
void ShowTrigColumn(TopicState& p, int column, Real80& tangent, Real80& cotangent);

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Topic 9: a circle on the function frame, moved and resized with keys.

#include "topics/topic_state.h"

namespace quadrix {

// Main-menu key "9": runs the topic to completion with its own screens.
void AnimationModule(TopicState& p);

}  // namespace quadrix

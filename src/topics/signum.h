// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Topic 7: the picture of the absolute-value and signum functions.

#include "topics/topic_state.h"

namespace quadrix {

// Main-menu key "7": runs the topic to completion with its own screens.
void SignumModule(TopicState& p);

}  // namespace quadrix

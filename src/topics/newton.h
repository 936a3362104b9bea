#pragma once
// Helpers of the Newton topic (NewtonModule itself is in topics.h).

#include "topics/topic_state.h"

namespace quadrix {

// Counts one more full table page and blanks screen rows 10 to 22 (67 blanks
// each). Leaves tableRow as it is; the caller starts the next page at row 10.
void ClearNewtonPage(TopicState& p);

}  // namespace quadrix

#pragma once
// Topic 7's picture, open for tests.

#include "topics/topic_state.h"

namespace quadrix {

// The function frame with the V of |x| and the two branches of sgn x, their
// captions and the title; waits for SPACE and returns to the text screen.
void PlotAbsAndSignum(TopicState& p);

}  // namespace quadrix

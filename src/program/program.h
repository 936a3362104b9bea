#pragma once
// The program's state and the PC it runs on, handed to the main menu: every
// layer's state in one (see shell/shell_state.h).

#include "topics/topic_state.h"

namespace quadrix {

struct Program : TopicState {
  explicit Program(Pc& pc) : TopicState(pc) {}
};

}  // namespace quadrix

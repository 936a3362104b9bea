// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's state and the PC it runs on, handed to the main menu: every
// layer's state in one (see shell/shell_state.h). The main menu keeps no
// state of its own, so the program's state is the topics'.

#include "topics/topic_state.h"

namespace quadrix {

using Program = TopicState;

}  // namespace quadrix

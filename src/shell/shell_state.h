// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the console conventions need: the PC, and the line editor's memory.
//
// The program's state is built up layer by layer: ShellState here,
// GraphicsState with the plotter's record, TopicState with the topics'
// registers, which is the whole Program. Each layer's procedures take the
// state of their own layer. All of it is zero when made and
// lives until it is destroyed, so a test starts from a fresh state without
// restarting anything.

#include <string>

#include "platform/pc.h"

namespace quadrix {

struct ShellState {
  explicit ShellState(Pc& pc) : pc(pc) {}

  Pc& pc;
  std::string previousLine;  // the line editor's last entry, for Ctrl-D and Ctrl-F
};

}  // namespace quadrix

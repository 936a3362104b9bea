// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's entry: start-up screens, main menu, exit screen.

#include "program/program.h"

namespace quadrix {

// Runs the whole program; returns its exit code (0 at the normal end).
int RunMainMenu(Program& p);

void ShowTitleAnimation(Program& p);
void ShowSplash(Program& p);

}  // namespace quadrix

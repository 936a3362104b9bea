#pragma once
// Runs the program on a PC and tells how the run ended.

#include "program/program.h"

namespace quadrix {

struct RunOutcome {
  bool ended = false;  // the program ended by itself (not stopped from outside)
  int exitCode = 0;    // its exit code when ended
};

// Runs RunMainMenu; a RunStopped from the host unwinds to here and gives
// ended = false, a ProgramExit gives its code.
RunOutcome RunProgram(Program& program);

}  // namespace quadrix

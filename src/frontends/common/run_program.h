// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs the program on a PC and tells how the run ended.

#include <string>

#include "platform/host.h"
#include "platform/pc.h"
#include "program/program.h"

namespace quadrix {

struct RunOutcome {
  bool ended = false;  // the program ended by itself (not stopped from outside)
  int exitCode = 0;    // its exit code when ended
  std::string reason;  // why it ended with that code, when it was a failure
};

// Runs RunMainMenu; a RunStopped from the host unwinds to here and gives
// ended = false, a ProgramExit gives its code.
RunOutcome RunProgram(Program& program);

// Says on stderr why the program failed (the graphics screen that did not
// open), once the front-end has given the screen back; nothing otherwise.
void ReportFailure(const RunOutcome& outcome);

// One run of the program on a fresh PC and program state, on a front-end's
// host. The PC stays as the run left it, for the screens and files that
// follow.
class ProgramRun {
 public:
  // The PC attaches itself to the host (Host::Attach) as it is built.
  ProgramRun(Host& host, const DriverSource& drivers) : pc_(host, drivers), program_(pc_) {}
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  Pc& pc() { return pc_; }
  Program& program() { return program_; }
  RunOutcome Run() { return RunProgram(program_); }

 private:
  Pc pc_;
  Program program_;
};

}  // namespace quadrix

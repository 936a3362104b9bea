// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/common/run_program.h"

#include <iostream>

#include "program/main_menu.h"

namespace quadrix {

// Turns the two exceptions that can cut a run short into a RunOutcome, so callers test its fields
// instead of catching; any other exception passes through.
RunOutcome RunProgram(Program& program) {
  try {
    return {true, RunMainMenu(program), {}};
  } catch (const ProgramExit& exit) {
    return {true, exit.code, exit.reason};
  } catch (const RunStopped&) {
    return {false, 0, {}};
  }
}

void ReportFailure(const RunOutcome& outcome) {
  if (!outcome.reason.empty()) std::cerr << "quadrix: " << outcome.reason << "\n";
}

}  // namespace quadrix

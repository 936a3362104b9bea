#include "frontends/common/run_program.h"

#include "program/main_menu.h"

namespace quadrix {

RunOutcome RunProgram(Program& program) {
  try {
    return {true, RunMainMenu(program)};
  } catch (const ProgramExit& exit) {
    return {true, exit.code};
  } catch (const RunStopped&) {
    return {false, 0};
  }
}

}  // namespace quadrix

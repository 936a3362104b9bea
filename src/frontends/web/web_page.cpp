#include "frontends/web/web_page.h"

#include "frontends/common/driver_directory.h"
#include "frontends/common/run_program.h"
#include "frontends/web/web_host.h"
#include "program/program.h"

namespace quadrix {

int RunWebPage() {
  // The build puts DRV into the page's in-memory file system.
  const DriverDirectory drivers({"/DRV"});
  WebHost host;
  Pc pc(host, drivers);
  host.Attach(pc);
  Program program(pc);
  const RunOutcome outcome = RunProgram(program);
  host.ProgramEnded(outcome.exitCode);
  return outcome.exitCode;
}

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/web/web_page.h"

#include "frontends/common/driver_directory.h"
#include "frontends/common/run_program.h"
#include "frontends/web/web_host.h"

namespace quadrix {

int RunWebPage() {
  // The build puts DRV into the page's in-memory file system.
  const DriverDirectory drivers({"/DRV"});
  WebHost host;
  ProgramRun run(host, drivers);
  host.ReadProgram(run.program());
  const RunOutcome outcome = run.Run();
  host.ProgramEnded(outcome.exitCode);
  return outcome.exitCode;
}

}  // namespace quadrix

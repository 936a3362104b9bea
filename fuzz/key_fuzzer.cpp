// Fuzzes the whole program with key streams: each input runs the program
// headless from the start on a fresh PC until its keys run out. A crash, a
// sanitizer report, a hang (see WatchdogHost) or a broken invariant fails.

#include <cstdint>
#include <memory>

#include "frontends/common/run_program.h"
#include "fuzz/cached_drivers.h"
#include "fuzz/key_stream.h"
#include "fuzz/watchdog_host.h"
#include "platform/pc.h"
#include "shell/program.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  quadrix::fuzz::CachedDrivers::Instance();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quadrix;
  auto host = std::make_unique<fuzz::WatchdogHost>(fuzz::KeysFromFuzzInput(data, size));
  auto pc = std::make_unique<Pc>(*host, fuzz::CachedDrivers::Instance());
  auto program = std::make_unique<Program>(*pc);
  host->Watch(*program);

  const RunOutcome outcome = RunProgram(*program);
  // With the driver present the program only ends at the menu, with code 0
  // and in text mode.
  if (outcome.ended && outcome.exitCode != 0) {
    host->Fail("program ended with exit code " + std::to_string(outcome.exitCode));
  }
  if (outcome.ended && host->GraphicsOpen()) host->Fail("program ended with the graphics screen open");
  return 0;
}

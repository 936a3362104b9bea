// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the whole program with key streams: each input runs the program
// headless from the start on a fresh PC until its keys run out. A crash, a
// sanitizer report, a hang (see WatchdogHost) or a broken invariant fails.
//
// To turn a failing input into a session test, run it alone with
// QUADRIX_FUZZ_SHOW_KEYS=1: the keys are printed as a key script.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "frontends/common/run_program.h"
#include "fuzz/cached_drivers.h"
#include "fuzz/key_stream.h"
#include "fuzz/watchdog_host.h"
#include "platform/pc.h"
#include "program/program.h"

namespace {

bool showKeys = false;

std::string AsKeyScript(const quadrix::KeyCodes& keys) {
  std::string script;
  for (const std::uint8_t code : keys) {
    if (code == '{') {
      script += "{{";
    } else if (code > ' ' && code < 127) {
      script += static_cast<char>(code);
    } else if (code == 13) {
      script += "{Enter}";
    } else if (code == ' ') {
      script += "{Space}";
    } else {
      script += "{Code:" + std::to_string(code) + "}";
    }
  }
  return script;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  quadrix::fuzz::CachedDrivers::Instance();
  showKeys = std::getenv("QUADRIX_FUZZ_SHOW_KEYS") != nullptr;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quadrix;
  KeyCodes keys = fuzz::KeysFromFuzzInput(data, size);
  if (showKeys) std::fprintf(stderr, "keys: %s\n", AsKeyScript(keys).c_str());
  auto host = std::make_unique<fuzz::WatchdogHost>(std::move(keys));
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

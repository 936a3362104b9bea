// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/application.h"

#include <cstdlib>
#include <iostream>

#include "app/command_line.h"
#include "app/frontend_registry.h"
#include "app/usage_text.h"
#include "frontends/common/driver_directory.h"
#include "numbers/x87_control.h"

namespace quadrix {

// Turns the command line into one of four outcomes and an exit status: a usage error goes to
// stderr with kUsageStatus, help and version text go to stdout with 0, and a full set of options
// starts a front-end whose result becomes the status.
int RunApplication(int argc, const char* const* argv) {
  // Every Real80 operation with 64-bit significands, whatever the system
  // started the process with (Windows: 53).
  HoldProgramControlWord();
  const ParsedCommandLine parsed = ParseCommandLine(argc, argv);
  if (const auto* error = std::get_if<UsageError>(&parsed)) {
    std::cerr << error->message << "\n";
    return kUsageStatus;
  }
  if (std::holds_alternative<ShowHelp>(parsed)) {
    // getenv gives null for an unset variable, so PrefersEnglish has to cope with null for each of
    // the three.
    std::cout << (PrefersEnglish(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"))
                      ? UsageTextEnglish()
                      : UsageText());
    return 0;
  }
  if (std::holds_alternative<ShowVersion>(parsed)) {
    std::cout << "Quadrix " << QUADRIX_VERSION << "\n";
    return 0;
  }
  const Options& options = std::get<Options>(parsed);
  const DriverDirectory drivers = DriverDirectory::Standard();

  return RunFrontend(options, drivers);
}

}  // namespace quadrix

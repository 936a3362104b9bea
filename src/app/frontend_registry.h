// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The front-ends that --frontend= chooses from, one entry each
// (frontend_registry.cpp), made from the list in cmake/layers.cmake: its
// name, when --frontend=auto takes it, and the function that runs it, which
// says so itself where this build lacks the front-end. auto tries them in the
// list's order.

#include <span>
#include <string>
#include <string_view>

#include "app/command_line.h"
#include "platform/graphics_screen.h"

namespace quadrix {

// The exit status of a command line the program refuses.
inline constexpr int kUsageStatus = 2;
// What a front-end's run gives when it did not start and auto may try the
// next one.
inline constexpr int kTryNextFrontend = -1;

struct FrontendEntry {
  FrontendChoice choice;
  std::string_view name;  // --frontend=NAME
  bool (*autoTakes)();    // whether auto takes it here
  // The exit status; othersFollow when auto would take a later front-end
  // should this one not start.
  int (*run)(const Options& options, const DriverSource& drivers, bool othersFollow);
};

// Each front-end NAME of cmake/layers.cmake has its run function StartNAME
// and its rule AutoTakesNAME, which says whether auto takes it here.
#define QUADRIX_FRONTEND_FUNCTIONS(Name, name)                                        \
  int Start##Name(const Options& options, const DriverSource& drivers, bool othersFollow); \
  bool AutoTakes##Name();
QUADRIX_FRONTENDS(QUADRIX_FRONTEND_FUNCTIONS)
#undef QUADRIX_FRONTEND_FUNCTIONS

std::span<const FrontendEntry> Frontends();
// The front-end of that --frontend= name; null for none.
const FrontendEntry* FrontendCalled(std::string_view name);
// What --frontend= takes: "auto, sdl, terminal oder headless".
std::string FrontendNames();
// Runs the chosen front-end, or for auto the first that it takes and that
// starts.
int RunFrontend(const Options& options, const DriverSource& drivers);

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/common/driver_directory.h"

#include <gtest/gtest.h>

#include "support/fake_host.h"

namespace quadrix {
namespace {

// The graphics failure's reason names where the driver was looked for.
TEST(DriverDirectoryTest, AMissingDriverNamesTheDirectoriesSearched) {
  testing::FakeHost host;
  TextConsole text;
  const DriverDirectory drivers({"no-such-DRV", "/nowhere/bin/../share/quadrix/DRV", "/new\nline"});
  GraphicsScreen screen(host, text, drivers);
  screen.Open();
  try {
    screen.Clear();
    ADD_FAILURE() << "no ProgramExit";
  } catch (const ProgramExit& exit) {
    // Each as the system writes paths.
#ifdef _WIN32
    const std::string searched = "no-such-DRV, \\nowhere\\share\\quadrix\\DRV, \\new\\nline";
#else
    const std::string searched = "no-such-DRV, /nowhere/share/quadrix/DRV, /new\\nline";
#endif
    EXPECT_EQ(exit.reason, "die Grafik ließ sich nicht öffnen: VGA640.DRV nicht gefunden (gesucht in: " + searched + ")");
  }
}

}  // namespace
}  // namespace quadrix

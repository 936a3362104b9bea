// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/devices.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_path.h"
#include "system/path_names.h"

namespace quadrix {
namespace {

// Checks recognition of devices in two ways: by Windows' reserved names alone, which gives the
// same answers on any host, and by asking the running system about a real null device, file and
// folder.
TEST(DevicesTest, KnowsWindowsReservedNamesInAnyCaseAndWithAnyExtension) {
  for (const std::string_view name : {"NUL", "nul", "Nul.json", "out\\con.txt", "C:\\x\\aux", "prn", "COM1", "lpt9.png",
                                      "nul .txt", "conin$", "\\\\.\\NUL", "//./pipe/x", "C:nul"}) {
    EXPECT_TRUE(IsWindowsDeviceName(name)) << name;
  }
  // Near misses: a reserved word as extension or folder, COM0 and LPT10 outside the digits 1 to 9,
  // and the empty name.
  for (const std::string_view name : {"null", "nul0", "con_", "COM0", "LPT10", "x.nul", "nul\\x.json", "console.json", ""}) {
    EXPECT_FALSE(IsWindowsDeviceName(name)) << name;
  }
}

TEST(DevicesTest, TheNullDeviceIsADeviceAndAFileOrFolderIsNot) {
  EXPECT_TRUE(IsDevice(kHostPathRules == PathRules::kWindows ? "NUL" : "/dev/null"));
  const std::filesystem::path file = testing::OwnTempPath("devices-test.json");
  std::ofstream(file) << "{}";
  EXPECT_FALSE(IsDevice(Utf8FromPath(file)));
  EXPECT_FALSE(IsDevice(Utf8FromPath(file.parent_path())));
  // A path with nothing behind it is no device either.
  EXPECT_FALSE(IsDevice(Utf8FromPath(file) + ".missing"));
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace quadrix

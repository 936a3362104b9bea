// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows program under wine (QUADRIX_TEST_PROGRAM names quadrix-cli.exe):
// for a script of each topic its screen JSON and PNG are the bytes of this
// build's own program, also through paths written the Windows way (a drive
// letter and backslashes, relative with backslashes); NUL is a device that
// takes outputs; names that differ only in the case of their letters are
// one file, so two outputs on them are refused. Natively these tests skip.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "contract/quadrix_process.h"
#include "support/folder_contents.h"
#include "support/topic_scripts.h"

namespace quadrix::testing {
namespace {

namespace fs = std::filesystem;

// The Windows name wine gives a folder of this machine (Z:\tmp\...).
std::string WindowsName(const fs::path& folder) {
  std::string name;
  if (FILE* answer = popen(("winepath -w '" + folder.string() + "' 2>/dev/null").c_str(), "r")) {
    char buffer[4096];
    for (std::size_t got; (got = fread(buffer, 1, sizeof buffer, answer)) > 0;) name.append(buffer, got);
    pclose(answer);
  }
  while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
  return name;
}

class WindowsProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!ProgramIsForWindows()) GTEST_SKIP() << "for the Windows program (QUADRIX_TEST_PROGRAM=...quadrix-cli.exe)";
    folder_ = fs::temp_directory_path() /
              ("quadrix_windows_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
               "_" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    if (!folder_.empty()) fs::remove_all(folder_);
  }

  fs::path folder_;
};

TEST_F(WindowsProgramTest, EachTopicGivesTheBuildMachinesBytesAlsoThroughBackslashPaths) {
  const std::string windowsFolder = WindowsName(folder_);
  ASSERT_EQ(windowsFolder.rfind("Z:\\", 0), 0u) << "winepath -w answered \"" << windowsFolder << "\"";
  fs::create_directories(folder_ / "native");
  fs::create_directories(folder_ / "windows");
  for (const TopicScript& script : kTopicScripts) {
    SCOPED_TRACE(script.name);
    const std::string name = script.name;
    const ProcessResult native = RunQuadrixProcess(
        {"--frontend=headless", std::string("--keys=") + script.keys,
         "--screen-out=" + (folder_ / "native" / (name + ".json")).string(),
         "--png-out=" + (folder_ / "native" / (name + ".png")).string()},
        {.buildMachines = true});
    ASSERT_EQ(native.status, 0) << native.errors;
    // The screen through its absolute Windows name, the picture relative to
    // the folder the program starts in.
    const ProcessResult windows = RunQuadrixProcess(
        {"--frontend=headless", std::string("--keys=") + script.keys,
         "--screen-out=" + windowsFolder + "\\windows\\" + name + ".json", "--png-out=windows\\" + name + ".png"},
        {.workingDirectory = folder_.string()});
    ASSERT_EQ(windows.status, 0) << windows.errors;
    EXPECT_EQ(windows.errors, "");
    for (const char* extension : {".json", ".png"}) {
      const std::string native_bytes = ReadFile(folder_ / "native" / (name + extension));
      EXPECT_FALSE(native_bytes.empty()) << extension;
      EXPECT_TRUE(ReadFile(folder_ / "windows" / (name + extension)) == native_bytes)
          << name << extension << " differs from the build machine's";
    }
  }
  // Only the files named: no temporary is left, no file is named with a backslash.
  std::vector<std::string> names;
  for (const auto& [name, content] : Contents(folder_)) names.push_back(name);
  EXPECT_EQ(names.size(), 2 + 4 * std::size(kTopicScripts));
}

// NUL among real outputs: the device takes the screen, the picture is
// written, and no file called NUL appears where the program runs.
TEST_F(WindowsProgramTest, NulIsADeviceNotAFile) {
  const ProcessResult result =
      RunQuadrixProcess({"--frontend=headless", "--keys= 0", "--screen-out=NUL", "--log-out=nul", "--png-out=shown.png"},
                        {.workingDirectory = folder_.string()});
  ASSERT_EQ(result.status, 0) << result.errors;
  EXPECT_EQ(result.errors, "");
  std::vector<std::string> names;
  for (const auto& [name, content] : Contents(folder_)) names.push_back(name);
  EXPECT_EQ(names, std::vector<std::string>{"shown.png"});
}

// Windows sees one file where the names differ only in the case of their
// letters or in how the path is written: the run is refused before it writes.
TEST_F(WindowsProgramTest, TwoOutputsOnOneFileAsWindowsSeesItAreRefused) {
  const std::string at = folder_.string();
  const std::string windowsAt = WindowsName(folder_);
  ASSERT_FALSE(windowsAt.empty());
  std::ofstream(folder_ / "earlier.json") << "an earlier screen\n";
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  const Case kCases[] = {
      {{"--screen-out=" + at + "/Out.json", "--png-out=" + at + "/OUT.JSON"},
       "quadrix: --screen-out und --png-out nennen dieselbe Datei (" + at + "/OUT.JSON)\n"},
      {{"--screen-out=" + at + "/earlier.json", "--log-out=" + windowsAt + "\\Earlier.Json"},
       "quadrix: --screen-out und --log-out nennen dieselbe Datei (" + windowsAt + "\\Earlier.Json)\n"},
      {{"--screen-out=earlier.json", "--png-out=.\\EARLIER.json"},
       "quadrix: --screen-out und --png-out nennen dieselbe Datei (.\\EARLIER.json)\n"},
  };
  const auto before = Contents(folder_);
  for (const Case& c : kCases) {
    std::vector<std::string> arguments = {"--frontend=headless", "--keys= 0"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const ProcessResult result = RunQuadrixProcess(arguments, {.workingDirectory = at});
    EXPECT_EQ(result.status, 2) << c.message;
    EXPECT_EQ(result.errors, c.message);
    EXPECT_EQ(Contents(folder_), before) << c.message;
  }
}

}  // namespace
}  // namespace quadrix::testing

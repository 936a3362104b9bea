// SPDX-License-Identifier: GPL-3.0-or-later
// A long key script costs the time of its keys and no memory of its own: the
// script is read a piece at a time and the event log goes to its file as it
// happens.

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "contract/quadrix_process.h"

namespace quadrix::testing {
namespace {

namespace fs = std::filesystem;

TEST(LongScriptTest, TenMegabytesOfKeysInTheMemoryOfAShortRun) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer keeps freed memory in quarantine, so the peak says nothing about the program";
#endif
  const fs::path folder = fs::temp_directory_path() / ("quadrix_long_script_" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  // The factorial's number field: a digit typed and erased, over and over.
  constexpr std::string_view kTypeAndErase = "1{Backspace}";
  constexpr std::size_t kRepeats = 10'000'000 / kTypeAndErase.size();
  {
    std::ofstream script(folder / "keys.txt", std::ios::binary);
    script << " 3";
    for (std::size_t i = 0; i < kRepeats; ++i) script << kTypeAndErase;
  }
  const std::string log = "--log-out=" + (folder / "log.txt").string();
  const std::string keysFile = "--keys-file=" + (folder / "keys.txt").string();

  const ProcessResult shortRun = RunQuadrixProcess({"--frontend=headless", "--keys= 3", log});
  const ProcessResult longRun = RunQuadrixProcess({"--frontend=headless", keysFile, log});

  ASSERT_EQ(shortRun.status, 0) << shortRun.errors;
  ASSERT_EQ(longRun.status, 0) << longRun.errors;
  EXPECT_LT(longRun.peakMemoryKb - shortRun.peakMemoryKb, 4096)
      << "short run " << shortRun.peakMemoryKb << " KB, long run " << longRun.peakMemoryKb << " KB";
  // Every key reached the log.
  std::ifstream events(folder / "log.txt");
  std::size_t keysRead = 0;
  for (std::string line; std::getline(events, line);) keysRead += line.find("\"key\":") != std::string::npos;
  EXPECT_EQ(keysRead, 2 + 2 * kRepeats);
  fs::remove_all(folder);
}

}  // namespace
}  // namespace quadrix::testing

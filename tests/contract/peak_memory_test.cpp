// SPDX-License-Identifier: GPL-3.0-or-later
// A headless run stays small: the heaviest one, a plot at precision "9"
// written as PNG, peaks under 16 MB, since the program loads no video
// encoder unless a video is asked for.

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "contract/quadrix_process.h"

namespace quadrix::testing {
namespace {

TEST(PeakMemoryTest, APlotAtNineWithItsPngPeaksUnderSixteenMegabytes) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer's shadow memory and quarantine say nothing about the program's peak";
#endif
  if (UnderAnEmulator()) GTEST_SKIP() << "under an emulator the peak is the emulator's";
  const std::filesystem::path png =
      std::filesystem::temp_directory_path() / ("quadrix_peak_memory_" + std::to_string(getpid()) + ".png");
  const ProcessResult run =
      RunQuadrixProcess({"--frontend=headless", "--keys= 11{Enter}0{Enter}-12{Enter}0{Enter}9", "--png-out=" + png.string()});
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_TRUE(std::filesystem::exists(png));
  EXPECT_LE(run.peakMemoryKb, 16 * 1024);
  std::filesystem::remove(png);
}

}  // namespace
}  // namespace quadrix::testing

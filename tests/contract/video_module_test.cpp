// SPDX-License-Identifier: GPL-3.0-or-later
// The video module as an installation meets it: the program runs without
// it and refuses a video before the run, names the package, takes no module
// of another build or one that does not load, and finds the real one where
// an installation puts it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "contract/quadrix_process.h"
#include "support/temp_path.h"

namespace quadrix::testing {
namespace {

namespace fs = std::filesystem;

class VideoModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::remove_all(root_);
    fs::create_directories(root_ / "bin");
    if (!ProgramIsForWindows()) fs::copy_file(QUADRIX_EXECUTABLE, program_);
  }
  void TearDown() override { fs::remove_all(root_); }

  ProcessResult Run(const std::vector<std::string>& arguments) {
    // The Windows program, where it was built: it has no video module to be
    // found beside it.
    if (ProgramIsForWindows()) return RunQuadrixProcess(arguments);
    return RunQuadrixProcess(arguments, {.executable = program_.string()});
  }

  const fs::path root_ = OwnTempPath("quadrix-video-module-test");
  const fs::path program_ = root_ / "bin" / "quadrix";
  const fs::path video_ = root_ / "run.mkv";
};

TEST_F(VideoModuleTest, WithoutTheModuleAVideoIsRefusedBeforeTheRunAndNamesThePackage) {
  const ProcessResult refused = Run({"--frontend=headless", "--keys= 0", "--video-out=" + video_.string()});
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.errors,
            ProgramIsForWindows() ? "quadrix: --video-out: die Windows-Fassung schreibt keine Videos\n"
                                  : "quadrix: --video-out: diese Installation schreibt keine Videos; dafür das Paket "
                                    "quadrix-video installieren\n");
  EXPECT_FALSE(fs::exists(video_));
  // Everything else runs without it.
  EXPECT_EQ(Run({"--frontend=headless", "--keys= 0"}).status, 0);
}

TEST_F(VideoModuleTest, AModuleOfAnotherBuildOrOneThatDoesNotLoadIsRefused) {
  if (ProgramIsForWindows()) GTEST_SKIP() << "the Windows program has no video module";
  struct Case {
    const char* named;
    fs::path module;  // copied beside the program; empty: a file that is no module
    const char* message;
  };
  const Case kCases[] = {
      {"another build", QUADRIX_FOREIGN_VIDEO_MODULE, "gehört zu einer anderen Fassung von Quadrix"},
      {"not a module", "", "lässt sich nicht laden"},
  };
  for (const Case& c : kCases) {
    const fs::path beside = root_ / "bin" / "quadrix-video.so";
    fs::remove(beside);
    if (c.module.empty()) std::ofstream(beside) << "no module\n";
    else fs::copy_file(c.module, beside);
    const ProcessResult refused = Run({"--frontend=headless", "--keys= 0", "--video-out=" + video_.string()});
    EXPECT_EQ(refused.status, 2) << c.named;
    EXPECT_NE(refused.errors.find(c.message), std::string::npos) << c.named << ": " << refused.errors;
    EXPECT_EQ(refused.errors.find('\n'), refused.errors.size() - 1) << c.named << ": one line";
    EXPECT_FALSE(fs::exists(video_)) << c.named;
  }
}

TEST_F(VideoModuleTest, TheInstalledModuleIsFoundBesideTheProgramsFolder) {
  const fs::path module = QUADRIX_VIDEO_MODULE;
  if (module.empty() || ProgramIsForWindows()) GTEST_SKIP() << "this build has no video module";
  // Debian's package, and an installation without architecture folders.
  for (const fs::path& folder : {fs::path(QUADRIX_MODULE_DIR), fs::path("lib/quadrix")}) {
    fs::remove_all(root_ / "lib");
    fs::create_directories(root_ / folder);
    fs::copy_file(module, root_ / folder / "quadrix-video.so");
    const ProcessResult made = Run({"--frontend=headless", "--keys= 0", "--video-codec=ffv1", "--video-size=64x48",
                                    "--video-out=" + video_.string()});
    EXPECT_EQ(made.status, 0) << folder << ": " << made.errors;
    EXPECT_TRUE(fs::exists(video_) && fs::file_size(video_) > 0) << folder;
    fs::remove(video_);
  }
}

}  // namespace
}  // namespace quadrix::testing

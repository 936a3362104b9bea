// SPDX-License-Identifier: GPL-3.0-or-later
// An interrupt (Ctrl+C on Windows) runs the clean-up and then ends the
// program as it would have ended; one that comes while a step is held back
// waits for the step. Each case runs in a child process. On POSIX the
// contract tests send the program its signals (tests/contract).
#include "system/interrupts.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "support/temp_path.h"
#include "system/open_folder.h"
#include "system/path_names.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace quadrix {
namespace {

#ifdef _WIN32
namespace fs = std::filesystem;

// What the clean-up removes: a file in a folder opened beforehand.
OpenFolder* cleanupFolder = nullptr;
void RemoveMarker() { cleanupFolder->RemoveFile("marker"); }

// Ctrl+C to this process's console: one of its own, made for the test
// (wine gives a program started without one a stand-in that takes no
// control events).
void Interrupt() {
  FreeConsole();
  AllocConsole();
  SetConsoleCtrlHandler(nullptr, FALSE);  // Ctrl+C not ignored
  GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
}
const auto kEndedByInterrupt = ::testing::ExitedWithCode(static_cast<int>(STATUS_CONTROL_C_EXIT));

class InterruptsDeathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The child runs this test program again: it finds the parent's
    // folder by name.
    if (const char* given = std::getenv("QUADRIX_INTERRUPTS_TEST_FOLDER")) {
      folder_ = given;
      return;
    }
    folder_ = testing::OwnTempPath("interrupts-test");
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    std::ofstream(folder_ / "marker") << "x";
    _putenv_s("QUADRIX_INTERRUPTS_TEST_FOLDER", folder_.string().c_str());
  }
  void TearDown() override {
    fs::remove_all(folder_);
    _putenv_s("QUADRIX_INTERRUPTS_TEST_FOLDER", "");
  }
  fs::path folder_;
};

TEST_F(InterruptsDeathTest, AnInterruptRunsTheCleanupAndEndsTheProgram) {
  EXPECT_EXIT(
      {
        OpenFolder folder = OpenFolder::AtPath(Utf8FromPath(folder_));
        cleanupFolder = &folder;
        const InterruptScope scope(RemoveMarker);
        Interrupt();
        std::this_thread::sleep_for(std::chrono::seconds(60));  // ended before
        std::exit(0);
      },
      kEndedByInterrupt, "");
  EXPECT_FALSE(fs::exists(folder_ / "marker"));
}

TEST_F(InterruptsDeathTest, AnInterruptWhileHeldBackWaitsForTheStep) {
  EXPECT_EXIT(
      {
        OpenFolder folder = OpenFolder::AtPath(Utf8FromPath(folder_));
        cleanupFolder = &folder;
        const InterruptScope scope(RemoveMarker);
        {
          const InterruptsHeldBack held;
          Interrupt();
          // Windows delivers it on a thread of its own: waited for, with a
          // generous limit.
          for (int i = 0; i < 600 && !held.InterruptWaiting(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
          }
          if (!held.InterruptWaiting()) std::exit(3);
          std::this_thread::sleep_for(std::chrono::milliseconds(200));
          // Not cleaned up yet: the step is still going.
          if (!fs::exists(folder_ / "marker")) std::exit(4);
        }
        std::this_thread::sleep_for(std::chrono::seconds(60));  // ended before
        std::exit(0);
      },
      kEndedByInterrupt, "");
  EXPECT_FALSE(fs::exists(folder_ / "marker"));
}
#endif

TEST(InterruptsTest, NothingWaitsWhenNoInterruptCame) {
  const InterruptScope scope([] {});
  const InterruptsHeldBack held;
  EXPECT_FALSE(held.InterruptWaiting());
}

}  // namespace
}  // namespace quadrix

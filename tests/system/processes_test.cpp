// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/processes.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_path.h"
#include "system/current_user.h"
#include "system/program_file.h"

namespace quadrix {
namespace {

TEST(ProcessesTest, ThisProcessIsAliveAndANumberNoProcessCanHaveIsGone) {
  EXPECT_GT(CurrentProcessId(), 0);
  EXPECT_FALSE(ProcessGone(CurrentProcessId()));
  // Beyond any process number Linux hands out (pid_max is at most 2^22), and
  // a multiple of four, as Windows' are.
  EXPECT_TRUE(ProcessGone(0x7FFFFFFC));
  // Not a process number at all: never taken for a gone process.
  EXPECT_FALSE(ProcessGone(0));
  EXPECT_FALSE(ProcessGone(-4));
}

TEST(ProcessesTest, AFileThisProcessMadeIsTheCurrentUsers) {
  const std::filesystem::path file = testing::OwnTempPath("current-user-test");
  std::ofstream(file) << "x";
  EXPECT_TRUE(OwnedByCurrentUser(file));
  std::filesystem::remove(file);
  EXPECT_FALSE(OwnedByCurrentUser(file));
}

TEST(ProcessesTest, TheProgramFileIsTheRunningTestProgram) {
  const std::optional<std::filesystem::path> file = ProgramFile();
  ASSERT_TRUE(file);
  EXPECT_TRUE(file->is_absolute());
  EXPECT_TRUE(std::filesystem::is_regular_file(*file));
  EXPECT_NE(file->filename().string().find("quadrix_system_tests"), std::string::npos) << *file;
}

}  // namespace
}  // namespace quadrix

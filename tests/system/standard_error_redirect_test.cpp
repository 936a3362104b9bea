// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/standard_error_redirect.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace quadrix {
namespace {

// What is written to the descriptor meanwhile goes nowhere; what comes after
// reaches standard error as before.
TEST(StandardErrorRedirectTest, SendsStandardErrorToTheNullDeviceAndBack) {
  ::testing::internal::CaptureStderr();
  const int saved = SendStandardErrorToNull();
  EXPECT_GE(saved, 0);
  std::fputs("from a library\n", stderr);
  RestoreStandardError(saved);
  std::fputs("from the program\n", stderr);
  std::fflush(stderr);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "from the program\n");
}

}  // namespace
}  // namespace quadrix

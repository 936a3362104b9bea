// SPDX-License-Identifier: GPL-3.0-or-later
// The program computes with 64-bit significands even where the system
// starts it with 53 (Windows' default x87 control word).

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "app/application.h"
#include "numbers/real.h"
#include "numbers/x87_control.h"

namespace quadrix {
namespace {

#if QUADRIX_REAL80_IS_X87
TEST(ControlWordTest, TheProgramSetsItsOwnControlWordWhateverItStartsWith) {
  const std::uint16_t saved = X87ControlWord();
  LoadX87ControlWord(0x027F);
  const char* argv[] = {"quadrix", "--version"};
  std::ostringstream captured;
  std::streambuf* const output = std::cout.rdbuf(captured.rdbuf());
  const int status = RunApplication(2, argv);
  std::cout.rdbuf(output);
  const std::uint16_t during = X87ControlWord();
  // 1 + 2^-60 keeps its last bit only with 64-bit significands.
  volatile Real80 one = 1;
  volatile Real80 tiny = Ldexp(1, -60);
  const Real80 sum = one + tiny;
  LoadX87ControlWord(saved);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(during, 0x037F) << "64-bit significands, round to nearest, every exception masked";
  EXPECT_NE(sum, 1);
}
#endif

}  // namespace
}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
#include "numbers/x87_control.h"

#include <gtest/gtest.h>

#include "numbers/real.h"

namespace quadrix {
namespace {

#if QUADRIX_REAL80_IS_X87
// With Windows' default word the x87 rounds every sum to double's 53 bits,
// and 1 + 2^-60 comes out as 1; the program's word brings the 64 bits back.
TEST(X87ControlTest, TheProgramsWordUndoesWindowsDoublePrecision) {
  const std::uint16_t saved = X87ControlWord();
  constexpr std::uint16_t kWindowsDefault = 0x027F;
  LoadX87ControlWord(kWindowsDefault);
  volatile Real80 one = 1;
  volatile Real80 tiny = Ldexp(1, -60);
  const Real80 atDoublePrecision = one + tiny;
  EXPECT_TRUE(HoldProgramControlWord());
  EXPECT_EQ(X87ControlWord(), kProgramControlWord);
  const Real80 atExtendedPrecision = one + tiny;
  EXPECT_FALSE(HoldProgramControlWord());
  LoadX87ControlWord(saved);
  EXPECT_EQ(atDoublePrecision, 1);
  EXPECT_EQ(atExtendedPrecision - 1, Ldexp(1, -60));
}
#endif

}  // namespace
}  // namespace quadrix

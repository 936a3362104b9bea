// SPDX-License-Identifier: GPL-3.0-or-later
// The host that shows the screens: attached to its PC however it is passed,
// and the keys it keeps reach the program's next reads in the order typed.

#include <gtest/gtest.h>

#include "frontends/common/run_program.h"
#include "frontends/common/screen_host.h"
#include "support/memory_drivers.h"

namespace quadrix::testing {
namespace {

// Keys arrive while the program waits out a delay, as a window's events do.
class TypingHost : public ScreenHost {
 public:
  void WaitForKey(KeyQueue&) override { throw RunStopped{}; }
  void PollKeys(KeyQueue&) override {}
  void Delay(int) override {
    KeepKey(PcKey::Char('a'));
    KeepKey(PcKey::Extended(scan::kUp));
  }
  void Tone(int) override {}
  void Silence() override {}
};

TEST(ScreenHostTest, IsAttachedToItsPcEvenWhenPassedAsAPlainHost) {
  TypingHost host;
  MemoryDrivers drivers;
  Host& plain = host;
  ProgramRun run(plain, drivers);
  EXPECT_EQ(&host.pc(), &run.pc());
}

TEST(ScreenHostTest, KeysKeptDuringADelayAreReadInTheOrderTyped) {
  TypingHost host;
  MemoryDrivers drivers;
  Pc pc(host, drivers);
  pc.clock.Delay(100);
  EXPECT_TRUE(pc.keyboard.KeyPending());
  EXPECT_EQ(pc.keyboard.ReadKey(), 'a');
  EXPECT_EQ(pc.keyboard.ReadKey(), 0);
  EXPECT_EQ(pc.keyboard.ReadKey(), scan::kUp);
  EXPECT_FALSE(pc.keyboard.KeyPending());
}

}  // namespace
}  // namespace quadrix::testing

// SPDX-License-Identifier: GPL-3.0-or-later
// Pauses before keys on the headless front-end's virtual clock: {Wait:…} in
// a script and the human pace of a video.

#include <gtest/gtest.h>

#include "frontends/headless/headless_host.h"

namespace quadrix {
namespace {

// Checks how pauses move the virtual clock of HeadlessHost, both those written between the keys
// and those that a pace adds. Each test builds a key list, lets the host deliver from it into a
// KeyQueue by waiting or polling, and compares ElapsedMs with the sum of pauses and delays. The
// host takes the list by reference, so each test declares the list first and it outlives the host.
HeadlessHost Host(KeyStepList& keys) { return HeadlessHost(keys, [](std::string_view) {}); }

TEST(HeadlessPauseTest, AKeyReadWaitsThePauseOutAndAPauseAtTheEndHoldsTheLastScreen) {
  KeyStepList keys({KeyStep::Code('1'), KeyStep::Wait(1500), KeyStep::Code('2'), KeyStep::Wait(300)});
  HeadlessHost host = Host(keys);
  KeyQueue queue;
  host.WaitForKey(queue);
  EXPECT_EQ(host.ElapsedMs(), 0);
  host.Delay(100);  // the pause counts from the moment the program asks
  host.WaitForKey(queue);
  // The 100 ms of the delay plus the full pause of 1500 ms.
  EXPECT_EQ(host.ElapsedMs(), 1600);
  // No key is left, so the wait stops the run, but only after the final pause: 1600 + 300 = 1900.
  EXPECT_THROW(host.WaitForKey(queue), RunStopped);
  EXPECT_EQ(host.ElapsedMs(), 1900);
  EXPECT_EQ(queue.Pop(), '1');
  EXPECT_EQ(queue.Pop(), '2');
}

TEST(HeadlessPauseTest, TheKeyPendingTestSeesTheKeyWhenThePausePassedInTheProgramsDelays) {
  KeyStepList keys({KeyStep::Wait(250), KeyStep::Code(' ')});
  HeadlessHost host = Host(keys);
  KeyQueue queue;
  // The polls come at 0, 100 and 200 ms, all before the pause of 250 ms is over; the one after the
  // loop comes at 300 ms and finds the key.
  for (int poll = 0; poll < 3; ++poll) {
    host.PollKeys(queue);
    EXPECT_TRUE(queue.Empty()) << host.ElapsedMs();
    host.Delay(100);
  }
  host.PollKeys(queue);
  EXPECT_FALSE(queue.Empty());
  EXPECT_EQ(host.ElapsedMs(), 300);
}

TEST(HeadlessPauseTest, ALoopThatLetsNoTimePassStillGetsItsKey) {
  KeyStepList keys({KeyStep::Wait(250), KeyStep::Code(' ')});
  HeadlessHost host = Host(keys);
  KeyQueue queue;
  int polls = 0;
  // Nothing here calls Delay, so the host itself must move the clock on after enough idle polls.
  // The bound ends the loop if the key never comes.
  while (queue.Empty() && polls < 10 * HeadlessHost::kIdlePollLimit) {
    host.PollKeys(queue);
    ++polls;
  }
  EXPECT_FALSE(queue.Empty());
  EXPECT_EQ(host.ElapsedMs(), 250);
}

TEST(HeadlessPauseTest, TheHumanPaceWaitsLongestWhereAScreenIsRead) {
  KeyStepList keys(KeyCodes{'1', '2', 13, 0, 72, '3', ' '});
  HeadlessHost host = Host(keys);
  host.SetPace(KeyPace::Human());
  const KeyPace pace = KeyPace::Human();
  KeyQueue queue;
  // One entry for each code, not for each key: Up is delivered as 0 and then 72, in two waits, and
  // only the first of them may take time.
  const std::int64_t kExpected[] = {
      pace.newScreenMs,                 // the script's first key
      pace.perKeyMs,                    // '2'
      pace.beforeEnterMs,               // Enter
      pace.newScreenMs,                 // Up, after Enter
      0,                                // its scan code: the same key
      pace.perKeyMs,                    // '3'
      pace.beforeSpaceMs,               // SPACE
  };
  for (const std::int64_t pause : kExpected) {
    const std::int64_t before = host.ElapsedMs();
    host.WaitForKey(queue);
    EXPECT_EQ(host.ElapsedMs() - before, pause);
  }
  const std::int64_t before = host.ElapsedMs();
  EXPECT_THROW(host.WaitForKey(queue), RunStopped);
  EXPECT_EQ(host.ElapsedMs() - before, pace.atEndMs);
}

// The reading pace: the reader's pause where it is longer than the typing's,
// asked once a key (not for a scan code) and once at the end.
TEST(HeadlessPauseTest, TheReadingPauseCountsWhereItIsLongerThanTheTyping) {
  KeyStepList keys(KeyCodes{'1', '2', 0, 72});
  HeadlessHost host = Host(keys);
  host.SetPace(KeyPace::Human());
  std::vector<std::int64_t> reading = {5000, 0, 7000, 3000};  // before '1', '2', the 0 of Up, the end
  std::size_t asked = 0;
  host.SetReadingPause([&] { return asked < reading.size() ? reading[asked++] : 0; });
  const KeyPace pace = KeyPace::Human();
  KeyQueue queue;
  for (const std::int64_t pause : {std::int64_t{5000}, std::int64_t{pace.perKeyMs}, std::int64_t{7000}, std::int64_t{0}}) {
    const std::int64_t before = host.ElapsedMs();
    host.WaitForKey(queue);
    EXPECT_EQ(host.ElapsedMs() - before, pause);
  }
  const std::int64_t before = host.ElapsedMs();
  EXPECT_THROW(host.WaitForKey(queue), RunStopped);
  EXPECT_EQ(host.ElapsedMs() - before, 3000);
  EXPECT_EQ(asked, 4u);
}

}  // namespace
}  // namespace quadrix

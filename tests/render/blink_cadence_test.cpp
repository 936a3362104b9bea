// SPDX-License-Identifier: GPL-3.0-or-later
// The one blink and cursor cadence that every front-end shows.

#include "render/blink_cadence.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace quadrix {
namespace {

TEST(BlinkCadenceTest, PhasesFollowTheVgaFrames) {
  // At 70 frames a second: cursor 8 frames on, 8 off; text 16 on, 16 off.
  struct Case {
    std::int64_t ms;
    bool cursor, blink;
  };
  const Case cases[] = {
      {0, true, true},       {114, true, true},     // frame 7
      {115, false, true},    {228, false, true},    // frames 8, 15
      {229, true, false},    {342, true, false},    // frames 16, 23
      {343, false, false},   {457, false, false},   // frames 24, 31
      {458, true, true},                            // frame 32: the cycle starts again
      {1000, true, true},                           // frame 70
      {-1, false, false},                           // frame -1 closes the cycle before 0
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CursorPhaseVisible(c.ms), c.cursor) << c.ms << " ms";
    EXPECT_EQ(BlinkPhaseVisible(c.ms), c.blink) << c.ms << " ms";
  }
}

// A front-end sleeps until the next change: it must be the very first ms at
// which the phase differs, or a blink is shown late or a wake-up is wasted.
TEST(BlinkCadenceTest, NextChangeIsTheFirstMsOfTheOtherPhase) {
  struct Cadence {
    const char* name;
    bool (*visible)(std::int64_t);
    std::int64_t (*next)(std::int64_t);
  };
  const Cadence cadences[] = {{"cursor", CursorPhaseVisible, NextCursorChange},
                              {"blink", BlinkPhaseVisible, NextBlinkChange}};
  for (const Cadence& c : cadences) {
    for (std::int64_t ms = -1000; ms <= 3000; ++ms) {
      const std::int64_t next = c.next(ms);
      ASSERT_GT(next, ms) << c.name << " at " << ms;
      ASSERT_NE(c.visible(next), c.visible(ms)) << c.name << " at " << ms;
      for (std::int64_t between = ms + 1; between < next; ++between) {
        ASSERT_EQ(c.visible(between), c.visible(ms)) << c.name << " at " << ms << ", " << between;
      }
    }
  }
  EXPECT_EQ(NextBlinkChange(0), 229);  // 16 frames of 1000/70 ms, rounded up
  EXPECT_EQ(NextBlinkChange(229), 458);
  EXPECT_EQ(NextCursorChange(0), 115);
}

}  // namespace
}  // namespace quadrix

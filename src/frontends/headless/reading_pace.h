// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The reading pace of a video (--video-pace=reading): before each key a
// pause as long as the text that appeared since the last key takes to read,
// 300 ms a word; at least 3 s after a result screen (more words than a
// prompt has), at least 4 s on a new picture, at most 20 s. The echo of an
// entry being typed counts nothing, so that the typing keeps its rhythm,
// and neither does a line read before (the menu, back after a topic).

#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "frontends/common/screen_reading.h"
#include "platform/pc.h"

namespace quadrix {

struct ReadingTimes {
  int perWordMs = 300;
  int resultScreenMs = 3000;
  int pictureMs = 4000;
  int longestMs = 20000;
  int resultWords = 6;  // more than this is a result screen
};

// The words a reader has to read on `now` that were not there on `before`,
// leaving out the lines in `known`.
int NewWords(const ScreenLines& now, const ScreenLines* before, const std::set<std::string>& known = {});

class ReadingPace {
 public:
  explicit ReadingPace(const Pc& pc, ReadingTimes times = {}) : pc_(pc), times_(times) {}

  // The pause for the screen as it stands, which then counts as read.
  std::int64_t PauseMs();

 private:
  const Pc& pc_;
  ReadingTimes times_;
  std::optional<ScreenLines> read_;
  std::set<std::string> known_;  // every line read so far
};

}  // namespace quadrix

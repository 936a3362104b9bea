// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the screen says, for the page's text mirror, its live region and its
// English reading aid, handed over as JSON after each key the program has
// answered:
//   {"graphics":false,"cursorRow":12,"rows":[25 lines],"blinking":[25 flags],
//    "english":[25 lines]}
// On a graphics screen the rows are a sentence naming the picture and its
// texts, and cursorRow is 0.

#include <string>

#include "platform/pc.h"

namespace quadrix {

// The JSON for the screen as it is now.
std::string ScreenReadingJson(const Pc& pc);

// Sends the reading to the page when it differs from the last one sent.
class PageReading {
 public:
  void Publish(const Pc& pc);

 private:
  std::string sent_;
};

}  // namespace quadrix

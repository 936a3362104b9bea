// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the screen says, for the page's text mirror, its live region and its
// English reading aid, handed over as JSON after each key the program has
// answered:
//   {"graphics":false,"cursorRow":12,"rows":[25 lines],"blinking":[25 flags],
//    "english":[25 lines], "cursorField":"…"}
// cursorField is the field of the cursor row the cursor stands in or after
// (screen_reading.h's FieldAt): in a form of two columns, the one being typed. On a graphics screen the
// rows are a sentence naming the picture, its description
// (picture_description.h) and its texts, and cursorRow is 0; a plot adds
// "curve" (curve_reading.h) for the explorer.

#include <string>

#include "program/program.h"

namespace quadrix {

// The JSON for the screen as it is now.
std::string ScreenReadingJson(const Program& program);

// Sends the reading to the page when it differs from the last one sent. A
// graphics screen is read again only when its picture changed.
class PageReading {
 public:
  void Publish(const Program& program);

 private:
  std::string sent_;
  std::uint64_t sentGeneration_ = 0;
  bool sentGraphics_ = false;
};

}  // namespace quadrix

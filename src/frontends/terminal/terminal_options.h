// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the command line chooses for the terminal front-end.

namespace quadrix {

// How the graphics screen is drawn: as the terminal's kitty or sixel
// pictures, as Unicode symbols, or the best the terminal is known to show.
enum class TerminalGraphics { kAuto, kKitty, kSixel, kSymbols };

struct TerminalOptions {
  TerminalGraphics graphics = TerminalGraphics::kAuto;
  bool mute = false;  // no bell
  bool readingAidEnglish = false;  // the screen's texts in English beside it, where there is room
};

}  // namespace quadrix

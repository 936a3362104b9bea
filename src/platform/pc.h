// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The emulated PC that the program runs on: text console, keyboard, speaker,
// clock and graphics screen, all presented by one Host.
//
//   program (shell, graphics, topics)
//        │ calls
//   Pc: TextConsole ─ cells ─┐   GraphicsScreen ─ pixels ─┐
//       Keyboard ◄─ key codes ┤   Speaker, Clock ─ tones, delays
//        │                    ▼
//   Host (front-end): reads cells and pixels to present them, turns its key
//   events into PC key codes, plays tones, and makes delays real or virtual.

#include "platform/graphics_screen.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/speaker_clock.h"
#include "platform/text_console.h"

namespace quadrix {

class Pc {
 public:
  Pc(Host& host, const DriverSource& drivers)
      : host(host), keyboard(host), speaker(host), clock(host), graphics(host, text, drivers) {
    host.Attach(*this);
  }
  Pc(const Pc&) = delete;
  Pc& operator=(const Pc&) = delete;

  // 80×25 colour text mode (the console's TextMode(CO80)).
  void SetTextMode() {
    text.SetTextMode();
    host.OnScreenEvent(ScreenEvent::kTextModeSet);
  }

  Host& host;
  TextConsole text;
  Keyboard keyboard;
  Speaker speaker;
  Clock clock;
  GraphicsScreen graphics;
};

}  // namespace quadrix

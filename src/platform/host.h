// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The narrow interface between the emulated PC and whoever presents it.
//
// The program is single-threaded and blocking, as on the PC: a key read or a
// delay is a call that returns when the key is there or the time is over. A
// front-end (SDL window, terminal, headless script) implements Host and does
// its own work inside these calls: pump events, present the screen, blink,
// play tones, or advance a virtual clock.
//
// A request to end the run from outside (window closed, Ctrl-C, key script
// exhausted) is raised as RunStopped from inside one of these calls and
// unwinds the program to the front-end that started it.

#include <cstdint>
#include <string>

namespace quadrix {

class KeyQueue;
class Pc;

// Thrown by a Host call to end the run from outside the program.
struct RunStopped {};

// Thrown by the program itself to end with an exit code other than the
// normal end (the graphics failure: code 1). The reason is for the person
// running it, in German; the program's own screen shows none.
struct ProgramExit {
  int code = 0;
  std::string reason;
};

enum class ScreenEvent {
  kTextModeSet,     // the console was set to 80×25 colour text mode
  kGraphicsOpened,  // the graphics screen is shown
  kGraphicsClosed,  // back to text mode
};

class Host {
 public:
  virtual ~Host() = default;

  // Called once by the Pc this host presents, at the end of the Pc's
  // construction, so that no host can be left without its PC.
  virtual void Attach(Pc& /*pc*/) {}

  // The program needs a key and the queue is empty: block until the user
  // presses one and push it into the queue. Idle waiting must not spin.
  virtual void WaitForKey(KeyQueue& queue) = 0;

  // The key-pending test: push whatever keys have arrived, without blocking.
  virtual void PollKeys(KeyQueue& queue) = 0;

  // Right before the program takes a key from the queue (whether it was
  // waiting or not), and right after with the code it got.
  virtual void BeforeKeyRead() {}
  virtual void KeyRead(std::uint8_t /*code*/) {}

  // Blocks for the given time (real or virtual); tones keep sounding.
  virtual void Delay(int milliseconds) = 0;

  // The PC speaker: a continuous tone until Silence.
  virtual void Tone(int hertz) = 0;
  virtual void Silence() = 0;

  // Called now and then during long computations (a plot), so that the
  // front-end can show what has been drawn and stay responsive. Must be cheap
  // when there is nothing to do.
  virtual void Present() {}

  // The screen switched modes.
  virtual void OnScreenEvent(ScreenEvent /*event*/) {}
};

}  // namespace quadrix

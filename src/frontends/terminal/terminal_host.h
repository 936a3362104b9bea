// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The terminal front-end's host: the PC's screens drawn in the terminal, the
// terminal's keys turned into PC key codes, real time for delays, and the
// terminal bell for the 440 Hz signals.
//
// Everything happens inside the program's blocking calls, in one thread:
//
//   WaitForKey ─┐                 ┌─ draw what changed (text cells or picture)
//   Delay ──────┼─ loop: ─────────┼─ poll(terminal, signal pipe; timeout =
//   PollKeys ───┤                 │     next blink, Escape wait or deadline)
//   Present ────┘                 └─ bytes → KeyDecoder → keys; signals
//
// Waiting sleeps in poll(): with no blinking text and no delay running the
// process costs nothing while it waits for a key. Keys typed during a delay
// or a plot are kept and handed over at the next key read.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "frontends/common/screen_host.h"
#include "frontends/terminal/cell_grid.h"
#include "frontends/terminal/graphics_detection.h"
#include "frontends/terminal/graphics_view.h"
#include "frontends/terminal/input_charset.h"
#include "frontends/terminal/key_decoder.h"
#include "frontends/terminal/screen_writer.h"
#include "frontends/terminal/terminal_colour.h"
#include "frontends/terminal/terminal_device.h"

namespace quadrix {

struct TerminalSettings {
  ColourDepth depth = ColourDepth::kAnsi16;
  GraphicsMode graphics = GraphicsMode::kSymbols;
  bool mute = false;
  bool ascii = false;  // the locale is not UTF-8
  SymbolSet symbols = SymbolSet::kBraille;
  // A cell's pixels as the terminal answered, for a pty that does not tell
  // them (0: not known).
  int cellWidth = 0, cellHeight = 0;
  bool readingAid = false;  // the English reading aid right of the text screen (reading_aid_view.h)
  std::optional<UpperHalf> upperHalf;  // keys in the locale's character set, not UTF-8 (input_charset.h)
  // The cursor in the PC's light grey, given back as cursorColourBack (as
  // the terminal named it; empty: with OSC 112), and a light background
  // lent the PC's black and given back as backgroundBack (empty: not lent).
  bool cursorColour = false;
  std::string cursorColourBack, backgroundBack;
  SixelLimit sixelLimit;               // the largest sixel picture the terminal shows
  bool opaqueSixelUpdates = false;     // mlterm: a sixel erases the cells it covers
};

class TerminalHost : public ScreenHost {
 public:
  // The terminal needs at least this many cells for the PC's text screen
  // (with 24 rows, one of its 25 is out of view at a time).
  static constexpr int kMinColumns = 80;
  static constexpr int kMinRows = 24;
  // While a plot grows, the picture is sent at most this often.
  static constexpr int kPresentIntervalMs = 100;
  // The text screen changing by itself (not waiting for a key) is sent at
  // most at this rate, a frame waiting as long as its bytes take at it: the
  // opening screen's box, redrawn 33 times a second, would otherwise cost
  // some 9 KB a second over a slow link.
  static constexpr int kTextBytesPerSecond = 1500;
  static constexpr int kLongestTextHoldMs = 1000;

  TerminalHost(TerminalDevice& device, const TerminalSettings& settings);
  ~TerminalHost() override;

  // Bytes the terminal sent before the host existed (keys typed while the
  // terminal was asked what it can show).
  void TypedAhead(std::string_view bytes);

  void WaitForKey(KeyQueue& queue) override;
  void PollKeys(KeyQueue& queue) override;
  void Delay(int milliseconds) override;
  void Tone(int hertz) override;
  void Silence() override {}
  void Present() override;

  // The signal that ended the run from outside, 0 if none did.
  int StopSignal() const { return stopSignal_; }

 private:
  std::int64_t NowMs() const;
  // Sleeps until input, a signal, or timeoutMs; decodes what arrived.
  void Pump(int timeoutMs);
  void Decode(std::string_view bytes, std::int64_t now);
  // The time the next poll may sleep at most (-1: no limit).
  int NextWakeUp(std::int64_t now) const;
  void HandleSignals();        // may throw RunStopped
  void WaitWhileTooSmall();    // shows the size notice until the terminal is large enough
  // Draws what changed, in one write. A picture that changed is sent only
  // when its interval since the last one has passed, unless forced.
  void Show(bool forcePicture);
  void AppendGraphics(std::string& out, bool force);
  bool PictureDue(std::int64_t now) const;
  void InvalidateScreen();
  // The terminal's size, with the pixels of the cells the terminal answered
  // where the pty does not tell them.
  TerminalSize CurrentSize() const;
  // The PC's black in every cell, under a sixel or kitty picture.
  void AppendBlackCells(std::string& out);

  TerminalDevice& device_;
  TerminalSettings settings_;
  KeyDecoder decoder_;
  std::optional<std::int64_t> escapeDeadline_;
  ScreenWriter writer_;
  CellGrid textGrid_;  // the PC's 80 × 25 cells
  CellGrid grid_;      // the terminal's
  GraphicsView graphics_;
  TerminalSize size_;
  std::string pendingOutput_;  // the bell, sent with the next frame
  bool showingGraphics_ = false;
  std::uint64_t shownGeneration_ = 0;
  bool pictureValid_ = false;
  std::int64_t lastPresentMs_ = 0;  // the last Present that looked at the screen
  std::int64_t lastPictureMs_ = 0;  // the last picture sent
  // Grows when sending a picture takes long (a slow connection).
  std::int64_t pictureIntervalMs_ = kPresentIntervalMs;
  // The next text frame not forced may not be sent before this; a frame
  // held back waits for it.
  std::int64_t nextTextFrameMs_ = 0;
  bool textFrameHeld_ = false;
  std::int64_t startMs_;
  int stopSignal_ = 0;
};

}  // namespace quadrix

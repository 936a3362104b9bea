// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The terminal the program runs in: raw mode, the alternate screen, its size,
// and the signals that concern it, turned into wake-ups of the one blocking
// poll the front-end sleeps in.
//
// The terminal is always given back as it was found:
//   - Leave() (and the destructor) restores the saved modes and the screen;
//   - Ctrl-C, SIGTERM, SIGHUP and SIGQUIT only set a flag and wake the poll,
//     so that the front-end unwinds the program, restores, and then ends by
//     the same signal (a second such signal, when the program does not come
//     round to the flag, restores at once and ends);
//   - Ctrl-Z (SIGTSTP) sets a flag too: the front-end restores, stops, and
//     takes the terminal over again when continued;
//   - a crash (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) restores from the
//     signal handler with async-signal-safe calls only, then dies as it would.
//
// Input keeps ISIG on, so Ctrl-C, Ctrl-Z and Ctrl-\ stay signals and never
// reach the program as key codes 3, 26 and 28.

#include <termios.h>

#include <string>
#include <string_view>

namespace quadrix {

struct TerminalSize {
  int columns = 0;
  int rows = 0;
  int pixelWidth = 0;  // 0 when the terminal does not tell
  int pixelHeight = 0;
  bool operator==(const TerminalSize&) const = default;
};

// What the signal handlers saw since the last TakeSignals.
struct TerminalSignals {
  int stopSignal = 0;    // SIGINT, SIGTERM, SIGHUP or SIGQUIT: end the run
  bool suspend = false;  // SIGTSTP
  bool resumed = false;  // SIGCONT
  bool resized = false;  // SIGWINCH
};

class TerminalDevice {
 public:
  // Saves the terminal's modes and installs the signal handlers. Only one
  // device may exist at a time.
  TerminalDevice(int inputFd, int outputFd);
  ~TerminalDevice();
  TerminalDevice(const TerminalDevice&) = delete;
  TerminalDevice& operator=(const TerminalDevice&) = delete;

  // Raw input, the alternate screen, an underline cursor like the PC's.
  // False when the terminal's modes cannot be read or set.
  [[nodiscard]] bool Enter();
  // Everything back as it was; extra (a picture's clean-up) is sent first.
  void Leave();
  // Sent before the screen is left, by Leave and by the crash handler.
  void SetLeaveExtra(std::string_view bytes);
  // Sent after the screen is entered (now, if it is), each time it is.
  void SetEnterExtra(std::string_view bytes);

  // Writes all of bytes, waiting as long as the terminal needs.
  void Write(std::string_view bytes);
  // Sleeps until input is there, a signal arrived or timeoutMs passed (-1:
  // no limit; 0: only looks).
  void Wait(int timeoutMs);
  // The bytes that arrived, without waiting.
  std::string ReadAvailable();
  TerminalSignals TakeSignals();
  TerminalSize Size() const;

  // After the process was stopped and continued: raw mode and the
  // alternate screen again, in case someone changed them meanwhile.
  void Resume();

  // Ctrl-Z: gives the terminal back, stops the process, and enters again
  // when it is continued.
  void Suspend();

 private:
  int inputFd_;
  int outputFd_;
  bool entered_ = false;
  struct termios raw_ {};
  std::string enterExtra_;
};

}  // namespace quadrix

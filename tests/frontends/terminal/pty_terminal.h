// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs a program in a pseudo-terminal and keeps what it shows in libvterm's
// screen model, so that a test can type keys and read back cells, colours
// and the cursor as a terminal would show them.

#include <sys/types.h>
#include <termios.h>
#include <vterm.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "render/palette.h"

namespace quadrix::testing {

struct PtyOptions {
  std::string program = "./quadrix";  // the tests run in the build directory
  std::vector<std::string> arguments = {"--frontend=terminal"};
  // The whole environment of the program (PATH and LANG are added).
  std::vector<std::string> environment = {"TERM=xterm-256color", "COLORTERM=truecolor"};
  std::string directory;  // working directory; empty: the test's own
  int columns = 80;
  int rows = 25;
  // What the pty tells of the window's pixels (0: nothing, as many do).
  int pixelWidth = 0;
  int pixelHeight = 0;
  // Queries the terminal answers, each with its reply (libvterm itself
  // answers nothing).
  std::vector<std::pair<std::string, std::string>> replies;
  bool lightBackground = false;  // the terminal's default colours: black on white
  bool alternateScreen = true;   // false: ?1049 is ignored, as by GNU screen (altscreen off) and the Linux console
};

class PtyTerminal {
 public:
  explicit PtyTerminal(const PtyOptions& options);
  ~PtyTerminal();  // ends the program if it still runs
  PtyTerminal(const PtyTerminal&) = delete;
  PtyTerminal& operator=(const PtyTerminal&) = delete;

  void Type(std::string_view bytes);
  void Signal(int signal);
  void Resize(int columns, int rows);

  // Reads the program's output until done() holds or timeoutMs passed;
  // returns whether it held.
  bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 15000);
  // Reads for a while without a condition (to catch everything sent).
  void ReadFor(int milliseconds);
  bool WaitForText(std::string_view text, int timeoutMs = 15000);
  // Waits for the program to end and returns its wait status (as if the
  // test had started it itself: ended by a signal shows as that signal).
  std::optional<int> WaitForExit(int timeoutMs = 15000);
  // Waits until the program is stopped (Ctrl-Z).
  bool WaitForStop(int timeoutMs = 15000);
  bool Stopped() const;

  // The screen, rows and columns counted from 1 as on the PC.
  std::string Row(int row) const;      // UTF-8, a blank for an empty cell
  std::string ScreenText() const;      // all rows, one line each
  char32_t Glyph(int column, int row) const;
  Rgb Foreground(int column, int row) const;
  Rgb Background(int column, int row) const;
  // The PC colour number a cell shows, read back from an RGB colour (the
  // nearest of the 16) or an ANSI index (through the PC-to-ANSI order).
  int PcForeground(int column, int row) const;
  int PcBackground(int column, int row) const;
  bool Reverse(int column, int row) const;
  bool DefaultColours(int column, int row) const;
  int CursorColumn() const;  // from 1
  int CursorRow() const;
  bool CursorVisible() const { return cursorVisible_; }
  bool AltScreen() const { return altScreen_; }
  int Bells() const { return bells_; }

  const std::string& Output() const { return output_; }  // every byte received
  // The terminal's modes as the program's side of the pty has them now.
  struct termios Modes() const;
  pid_t Pid() const { return pid_; }

 private:
  void Read(int timeoutMs);
  VTermScreenCell CellAt(int column, int row) const;
  int PcColour(VTermColor colour) const;

  static int OnSetTermProp(VTermProp prop, VTermValue* value, void* user);
  static int OnBell(void* user);

  int master_ = -1;
  int slave_ = -1;
  pid_t shellPid_ = -1;  // the stand-in shell, the session's leader
  pid_t pid_ = -1;       // the program
  std::optional<int> status_;
  VTerm* vterm_ = nullptr;
  VTermScreen* screen_ = nullptr;
  VTermScreenCallbacks callbacks_{};
  std::vector<std::pair<std::string, std::string>> replies_;
  std::size_t repliedUpTo_ = 0;  // the output before this is answered
  std::string output_;
  bool altScreen_ = false;
  bool cursorVisible_ = true;
  int bells_ = 0;
};

}  // namespace quadrix::testing

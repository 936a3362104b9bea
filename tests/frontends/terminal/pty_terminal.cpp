// SPDX-License-Identifier: GPL-3.0-or-later
#include "pty_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "frontends/terminal/terminal_colour.h"
#include "platform/cp437.h"

namespace quadrix::testing {
namespace {

std::int64_t NowMs() {
  using namespace std::chrono;
  // The steady clock, so that a change of the system's time can't stretch or cut a deadline.
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

PtyTerminal::PtyTerminal(const PtyOptions& options) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(options.columns);
  size.ws_row = static_cast<unsigned short>(options.rows);
  size.ws_xpixel = static_cast<unsigned short>(options.pixelWidth);
  size.ws_ypixel = static_cast<unsigned short>(options.pixelHeight);
  replies_ = options.replies;
  if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) throw std::runtime_error("openpty failed");
  // Without this, a program started by another PtyTerminal in the same test would inherit the
  // master through its exec.
  fcntl(master_, F_SETFD, FD_CLOEXEC);

  std::vector<std::string> environment = options.environment;
  environment.push_back("PATH=/usr/bin:/bin");
  environment.push_back("LANG=C.UTF-8");
  std::vector<char*> envp;
  // The pointers lead into the strings, so both string vectors must be complete before this and
  // stay untouched until execve.
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::vector<std::string> arguments = {options.program};
  arguments.insert(arguments.end(), options.arguments.begin(), options.arguments.end());
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  // As a shell runs a job: a session with the pty as its terminal, and the
  // program in a process group of its own in the foreground, so that Ctrl-Z
  // can stop it (a process group without a parent in its session is
  // "orphaned", and the kernel would not let it stop). The session's first
  // process stands in for the shell: it waits for the program and ends as
  // the program ended. The program's pid comes back through a pipe.
  int pidPipe[2];
  if (pipe(pidPipe) != 0) throw std::runtime_error("pipe failed");
  shellPid_ = fork();
  if (shellPid_ < 0) throw std::runtime_error("fork failed");
  if (shellPid_ == 0) {
    close(pidPipe[0]);
    // Ignored signals and the signal mask survive an exec; both are reset so that the program
    // doesn't depend on how the test was started.
    for (int signal = 1; signal < NSIG; ++signal) ::signal(signal, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // Only a session leader without a terminal can take one as its controlling terminal, so setsid
    // has to come before TIOCSCTTY.
    setsid();
    ioctl(slave_, TIOCSCTTY, 0);
    close(master_);
    int go[2];
    if (pipe(go) != 0) _exit(125);
    const pid_t program = fork();
    if (program == 0) {
      // The program waits for the end of file on this pipe, not for a byte. Its own copy of the
      // write end must be closed, or the read below would never return.
      close(go[1]);
      setpgid(0, 0);
      char byte;
      while (read(go[0], &byte, 1) < 0 && errno == EINTR) {
      }
      dup2(slave_, STDIN_FILENO);
      dup2(slave_, STDOUT_FILENO);
      dup2(slave_, STDERR_FILENO);
      // A slave that already is descriptor 0, 1 or 2 must stay open, as it is one of the standard
      // streams.
      if (slave_ > STDERR_FILENO) close(slave_);
      close(pidPipe[1]);
      // The exit codes tell failures apart: 125 for the pipe, 126 for the directory, 127 for the
      // exec.
      if (!options.directory.empty() && chdir(options.directory.c_str()) != 0) _exit(126);
      execve(argv[0], argv.data(), envp.data());
      _exit(127);
    }
    // Parent and child both set the group, since either may run first and tcsetpgrp needs the
    // group to exist.
    setpgid(program, program);
    ::signal(SIGTTOU, SIG_IGN);
    // The program's group gets the foreground before go is closed; a program let loose earlier
    // could read the terminal from the background and be stopped by SIGTTIN.
    tcsetpgrp(slave_, program);
    close(go[1]);
    [[maybe_unused]] const ssize_t sent = write(pidPipe[1], &program, sizeof program);
    close(pidPipe[1]);
    int status = 0;
    // Without WUNTRACED a program stopped by Ctrl-Z doesn't count as ended, and the shell goes on
    // waiting.
    while (waitpid(program, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) _exit(WEXITSTATUS(status));
    const int signal = WTERMSIG(status);
    ::signal(signal, SIG_DFL);
    // Dying of the same signal lets the test's waitpid see a signal and not an exit code; the line
    // after it is reached only if the signal didn't end the shell.
    raise(signal);
    _exit(128 + signal);
  }
  // With the write end still open here, the read would hang if the shell died before sending the
  // pid; closed, it gets an end of file and pid_ becomes -1.
  close(pidPipe[1]);
  if (read(pidPipe[0], &pid_, sizeof pid_) != static_cast<ssize_t>(sizeof pid_)) pid_ = -1;
  close(pidPipe[0]);

  // The slave stays open here too: its modes can be read after the program
  // ended, and the program's last output is not lost to a hang-up.

  vterm_ = vterm_new(options.rows, options.columns);
  vterm_set_utf8(vterm_, 1);
  screen_ = vterm_obtain_screen(vterm_);
  vterm_screen_enable_altscreen(screen_, options.alternateScreen ? 1 : 0);
  callbacks_.settermprop = &PtyTerminal::OnSetTermProp;
  callbacks_.bell = &PtyTerminal::OnBell;
  // libvterm keeps the pointer to callbacks_, so the struct is a member and lives as long as
  // vterm_.
  vterm_screen_set_callbacks(screen_, &callbacks_, this);
  vterm_screen_reset(screen_, 1);
  if (options.lightBackground) {
    VTermColor black, white;
    vterm_color_rgb(&black, 0, 0, 0);
    vterm_color_rgb(&white, 0xFF, 0xFF, 0xFF);
    vterm_state_set_default_colors(vterm_obtain_state(vterm_), &black, &white);
  }
}

PtyTerminal::~PtyTerminal() {
  if (!status_) {
    // The check matters: kill with -1 would signal every process the user may signal. Once the
    // program is dead, the shell's own wait returns and the shell ends, so the waitpid below can
    // reap it.
    if (pid_ > 0) kill(pid_, SIGKILL);
    int status = 0;
    waitpid(shellPid_, &status, 0);
  }
  // screen_ belongs to vterm_ and is freed with it.
  if (vterm_) vterm_free(vterm_);
  if (master_ >= 0) close(master_);
  if (slave_ >= 0) close(slave_);
}

int PtyTerminal::OnSetTermProp(VTermProp prop, VTermValue* value, void* user) {
  auto* self = static_cast<PtyTerminal*>(user);
  if (prop == VTERM_PROP_ALTSCREEN) self->altScreen_ = value->boolean;
  if (prop == VTERM_PROP_CURSORVISIBLE) self->cursorVisible_ = value->boolean;
  return 1;
}

int PtyTerminal::OnBell(void* user) {
  ++static_cast<PtyTerminal*>(user)->bells_;
  return 1;
}

// The pty may take only part of the bytes, so the rest is offered again; an error other than EINTR
// or EAGAIN drops what is left without a report.
void PtyTerminal::Type(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(master_, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

void PtyTerminal::Signal(int signal) { kill(pid_, signal); }

void PtyTerminal::Resize(int columns, int rows) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  // The model gets its new size before the program hears of it, so that a redraw for the new size
  // meets a screen of that size. The pixel sizes are told as 0 from here on.
  vterm_set_size(vterm_, rows, columns);
  ioctl(master_, TIOCSWINSZ, &size);  // the kernel sends SIGWINCH
}

// Takes at most one read's worth and may return well before the timeout, so callers loop against
// their own deadline.
void PtyTerminal::Read(int timeoutMs) {
  pollfd fd{master_, POLLIN, 0};
  if (poll(&fd, 1, timeoutMs) <= 0 || !(fd.revents & POLLIN)) return;
  char buffer[65536];
  const ssize_t got = read(master_, buffer, sizeof buffer);
  if (got <= 0) return;
  output_.append(buffer, static_cast<std::size_t>(got));
  vterm_input_write(vterm_, buffer, static_cast<std::size_t>(got));
  // A query may have come in two reads: look back by the longest one.
  std::size_t longest = 0;
  for (const auto& [query, reply] : replies_) longest = std::max(longest, query.size());
  // With a longest query of 4 bytes and 10 bytes answered, the search starts at 7: a query there
  // ends at 11 and so has a new byte.
  const std::size_t from = repliedUpTo_ >= longest ? repliedUpTo_ - longest + 1 : 0;
  for (const auto& [query, reply] : replies_) {
    for (std::size_t at = output_.find(query, from); at != std::string::npos; at = output_.find(query, at + 1)) {
      // A match that ends within the answered part had its reply before. Replies to several
      // queries in one read go out in the order of replies_, not of the output.
      if (at + query.size() > repliedUpTo_) Type(reply);
    }
  }
  repliedUpTo_ = output_.size();
}

// done() is asked before the deadline is looked at, so even a timeout of 0 checks once.
bool PtyTerminal::WaitUntil(const std::function<bool()>& done, int timeoutMs) {
  const std::int64_t deadline = NowMs() + timeoutMs;
  for (;;) {
    if (done()) return true;
    const std::int64_t now = NowMs();
    if (now >= deadline) return false;
    // At most 50 ms at a time, because a condition such as Stopped() can come true without any
    // output to wake the poll.
    Read(static_cast<int>(std::min<std::int64_t>(deadline - now, 50)));
  }
}

void PtyTerminal::ReadFor(int milliseconds) {
  const std::int64_t deadline = NowMs() + milliseconds;
  for (std::int64_t now = NowMs(); now < deadline; now = NowMs()) Read(static_cast<int>(deadline - now));
}

bool PtyTerminal::WaitForText(std::string_view text, int timeoutMs) {
  return WaitUntil([&] { return ScreenText().find(text) != std::string::npos; }, timeoutMs);
}

std::optional<int> PtyTerminal::WaitForExit(int timeoutMs) {
  const std::int64_t deadline = NowMs() + timeoutMs;
  // A process can be reaped only once, so a later call returns the stored status_.
  while (!status_) {
    int status = 0;
    if (waitpid(shellPid_, &status, WNOHANG) == shellPid_) {
      status_ = status;
      break;
    }
    if (NowMs() >= deadline) return std::nullopt;
    // Output must be drained while waiting: a program blocked on a full pty would never end.
    Read(20);
  }
  ReadFor(50);  // whatever was still on its way
  return status_;
}

bool PtyTerminal::Stopped() const {
  // The state letter in /proc/PID/stat, after the command name in parentheses.
  std::ifstream file("/proc/" + std::to_string(pid_) + "/stat");
  std::string stat;
  std::getline(file, stat);
  // The last parenthesis, as the command name may hold some itself: in "12 (a) b) T 1" the letter
  // stands two after it. A process that is gone gives an empty line and so false.
  const std::size_t paren = stat.rfind(')');
  return paren != std::string::npos && paren + 2 < stat.size() && stat[paren + 2] == 'T';
}

bool PtyTerminal::WaitForStop(int timeoutMs) {
  const bool stopped = WaitUntil([this] { return Stopped(); }, timeoutMs);
  ReadFor(50);
  return stopped;
}

VTermScreenCell PtyTerminal::CellAt(int column, int row) const {
  VTermScreenCell cell{};
  // libvterm counts from 0 and takes the row first.
  vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
  return cell;
}

char32_t PtyTerminal::Glyph(int column, int row) const {
  const VTermScreenCell cell = CellAt(column, row);
  // Only the first code point counts; combining marks in the cell are left out.
  return cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(cell.chars[0]);
}

std::string PtyTerminal::Row(int row) const {
  int rows = 0, columns = 0;
  vterm_get_size(vterm_, &rows, &columns);
  std::string text;
  for (int column = 1; column <= columns; ++column) AppendUtf8(text, Glyph(column, row));
  return text;
}

std::string PtyTerminal::ScreenText() const {
  int rows = 0, columns = 0;
  vterm_get_size(vterm_, &rows, &columns);
  std::string text;
  for (int row = 1; row <= rows; ++row) text += Row(row) + "\n";
  return text;
}

Rgb PtyTerminal::Foreground(int column, int row) const {
  VTermColor colour = CellAt(column, row).fg;
  vterm_screen_convert_color_to_rgb(screen_, &colour);
  return {colour.rgb.red, colour.rgb.green, colour.rgb.blue};
}

Rgb PtyTerminal::Background(int column, int row) const {
  VTermColor colour = CellAt(column, row).bg;
  vterm_screen_convert_color_to_rgb(screen_, &colour);
  return {colour.rgb.red, colour.rgb.green, colour.rgb.blue};
}

int PtyTerminal::PcColour(VTermColor colour) const {
  // An index is matched by number, since the RGB values of libvterm's palette need not be the
  // PC's. Higher indexes and RGB colours go to the nearest PC colour below.
  if (VTERM_COLOR_IS_INDEXED(&colour) && colour.indexed.idx < 16) {
    for (int pc = 0; pc < 16; ++pc) {
      if (kPcToAnsi[pc] == colour.indexed.idx) return pc;
    }
  }
  vterm_screen_convert_color_to_rgb(screen_, &colour);
  return NearestPcColour({colour.rgb.red, colour.rgb.green, colour.rgb.blue});
}

int PtyTerminal::PcForeground(int column, int row) const { return PcColour(CellAt(column, row).fg); }
int PtyTerminal::PcBackground(int column, int row) const { return PcColour(CellAt(column, row).bg); }
bool PtyTerminal::Reverse(int column, int row) const { return CellAt(column, row).attrs.reverse; }

bool PtyTerminal::DefaultColours(int column, int row) const {
  const VTermScreenCell cell = CellAt(column, row);
  return VTERM_COLOR_IS_DEFAULT_FG(&cell.fg) && VTERM_COLOR_IS_DEFAULT_BG(&cell.bg);
}

int PtyTerminal::CursorColumn() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
  // libvterm's position counts from 0, the PC's from 1.
  return position.col + 1;
}

int PtyTerminal::CursorRow() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
  return position.row + 1;
}

struct termios PtyTerminal::Modes() const {
  struct termios modes {};
  tcgetattr(slave_, &modes);
  return modes;
}

}  // namespace quadrix::testing

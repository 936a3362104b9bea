// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/terminal/terminal_device.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quadrix {
namespace {

// Entering: the alternate screen (saving the cursor), no automatic wrap at
// the right edge (the writer places every row itself), a blinking underline
// cursor, default colours, a blank screen.
constexpr std::string_view kEnterSequence = "\x1b[?1049h\x1b[?7l\x1b[3 q\x1b[0m\x1b[H\x1b[2J";
// Leaving: default colours, the whole screen as scroll region, a blank
// screen (a terminal without an alternate screen, GNU screen with altscreen
// off or the Linux console, would otherwise keep the program's last screen
// under the shell's prompt), the cursor visible in the terminal's own shape,
// wrapping on, the normal screen with its cursor back.
constexpr std::string_view kLeaveSequence =
    "\x1b[0m\x1b[r\x1b[H\x1b[2J\x1b[?25h\x1b[0 q\x1b[?7h\x1b[?1049l";

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// State the signal handlers reach: plain data, set before the handlers are
// installed, read only with async-signal-safe calls.
struct HandlerState {
  int inputFd = -1;
  int outputFd = -1;
  int wakeRead = -1;
  int wakeWrite = -1;
  struct termios saved {};
  volatile sig_atomic_t entered = 0;
  char restore[256] = {};  // the leave sequence, with any extra before it
  volatile sig_atomic_t restoreLength = 0;
  volatile sig_atomic_t stopSignal = 0;
  volatile sig_atomic_t suspend = 0;
  volatile sig_atomic_t resumed = 0;
  volatile sig_atomic_t resized = 0;
};
HandlerState state;

void WriteAll(int fd, const char* bytes, std::size_t length) {
  while (length > 0) {
    const ssize_t written = write(fd, bytes, length);
    if (written < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN) {
        pollfd out{fd, POLLOUT, 0};
        poll(&out, 1, 100);
        continue;
      }
      return;  // the terminal is gone (a hang-up): nothing more to do
    }
    bytes += written;
    length -= static_cast<std::size_t>(written);
  }
}

// Async-signal-safe: write and tcsetattr only.
void RestoreFromHandler() {
  if (!state.entered) return;
  state.entered = 0;
  WriteAll(state.outputFd, state.restore, static_cast<std::size_t>(state.restoreLength));
  tcsetattr(state.inputFd, TCSANOW, &state.saved);
}

void Wake() {
  const int savedErrno = errno;
  const char byte = 0;
  [[maybe_unused]] const ssize_t ignored = write(state.wakeWrite, &byte, 1);
  errno = savedErrno;
}

void OnStopSignal(int signal) {
  if (state.stopSignal != 0) {
    // The program did not come round to the first one: give up on unwinding.
    RestoreFromHandler();
    ::signal(signal, SIG_DFL);
    raise(signal);
    return;
  }
  state.stopSignal = signal;
  Wake();
}

void OnSuspend(int) {
  state.suspend = 1;
  Wake();
}

void OnContinue(int) {
  state.resumed = 1;
  Wake();
}

void OnResize(int) {
  state.resized = 1;
  Wake();
}

void OnCrash(int signal) {
  RestoreFromHandler();
  // The handler was installed to run once: re-raising (or returning to the
  // faulting instruction) ends the process as the signal would have.
  raise(signal);
}

void Install(int signal, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(signal, &action, nullptr);
}

bool TakeFlag(volatile sig_atomic_t& flag) {
  if (!flag) return false;
  flag = 0;
  return true;
}

void Uninstall(int signal) { ::signal(signal, SIG_DFL); }

void SetRestoreSequence(std::string_view extra) {
  state.restoreLength = 0;
  std::size_t length = 0;
  auto append = [&length](std::string_view bytes) {
    const std::size_t room = sizeof state.restore - length;
    const std::size_t n = bytes.size() < room ? bytes.size() : room;
    std::memcpy(state.restore + length, bytes.data(), n);
    length += n;
  };
  if (extra.size() + kLeaveSequence.size() <= sizeof state.restore) append(extra);
  append(kLeaveSequence);
  state.restoreLength = static_cast<sig_atomic_t>(length);
}

}  // namespace

TerminalDevice::TerminalDevice(int inputFd, int outputFd) : inputFd_(inputFd), outputFd_(outputFd) {
  state.inputFd = inputFd;
  state.outputFd = outputFd;
  int fds[2];
  if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) == 0) {
    state.wakeRead = fds[0];
    state.wakeWrite = fds[1];
  }
  state.stopSignal = 0;
  state.suspend = 0;
  state.resumed = 0;
  state.resized = 0;
  SetRestoreSequence("");
  for (int signal : kStopSignals) {
    // A signal ignored from the start (nohup) stays ignored.
    struct sigaction current {};
    sigaction(signal, nullptr, &current);
    if (current.sa_handler != SIG_IGN) Install(signal, OnStopSignal, SA_RESTART);
  }
  Install(SIGTSTP, OnSuspend, SA_RESTART);
  Install(SIGCONT, OnContinue, SA_RESTART);
  Install(SIGWINCH, OnResize, SA_RESTART);
  for (int signal : kCrashSignals) Install(signal, OnCrash, SA_RESETHAND | SA_NODEFER);
}

TerminalDevice::~TerminalDevice() {
  Leave();
  for (int signal : kStopSignals) {
    struct sigaction current {};
    sigaction(signal, nullptr, &current);
    if (current.sa_handler == OnStopSignal) Uninstall(signal);
  }
  for (int signal : kCrashSignals) Uninstall(signal);
  Uninstall(SIGTSTP);
  Uninstall(SIGCONT);
  Uninstall(SIGWINCH);
  if (state.wakeRead >= 0) close(state.wakeRead);
  if (state.wakeWrite >= 0) close(state.wakeWrite);
  state.wakeRead = state.wakeWrite = -1;
}

bool TerminalDevice::Enter() {
  if (entered_) return true;
  if (tcgetattr(inputFd_, &state.saved) != 0) return false;
  struct termios raw = state.saved;
  // As cfmakeraw, except ISIG: the interrupt and suspend keys stay signals.
  raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 0;  // reads return what is there; poll does the waiting
  raw.c_cc[VTIME] = 0;
  // TCSADRAIN, not TCSAFLUSH: keys typed before the start are kept.
  if (tcsetattr(inputFd_, TCSADRAIN, &raw) != 0) return false;
  raw_ = raw;
  state.entered = 1;
  entered_ = true;
  Write(kEnterSequence);
  Write(enterExtra_);
  return true;
}

void TerminalDevice::Leave() {
  if (!entered_) return;
  entered_ = false;
  state.entered = 0;
  WriteAll(outputFd_, state.restore, static_cast<std::size_t>(state.restoreLength));
  tcsetattr(inputFd_, TCSADRAIN, &state.saved);
}

void TerminalDevice::SetLeaveExtra(std::string_view bytes) {
  // Not while a handler could be reading it.
  const sig_atomic_t wasEntered = state.entered;
  state.entered = 0;
  SetRestoreSequence(bytes);
  state.entered = wasEntered;
}

void TerminalDevice::SetEnterExtra(std::string_view bytes) {
  enterExtra_ = bytes;
  if (entered_) Write(enterExtra_);
}

void TerminalDevice::Write(std::string_view bytes) { WriteAll(outputFd_, bytes.data(), bytes.size()); }

void TerminalDevice::Wait(int timeoutMs) {
  pollfd fds[2] = {{inputFd_, POLLIN, 0}, {state.wakeRead, POLLIN, 0}};
  if (state.stopSignal || state.suspend || state.resumed || state.resized) return;
  const int ready = poll(fds, 2, timeoutMs);
  if (ready > 0 && (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) && state.stopSignal == 0) {
    state.stopSignal = SIGHUP;  // the terminal is gone, whether or not a SIGHUP comes
  }
  if (ready > 0 && (fds[1].revents & POLLIN)) {
    char drain[64];
    while (read(state.wakeRead, drain, sizeof drain) > 0) {
    }
  }
}

std::string TerminalDevice::ReadAvailable() {
  std::string bytes;
  char buffer[256];
  for (;;) {
    const ssize_t got = read(inputFd_, buffer, sizeof buffer);
    if (got > 0) {
      bytes.append(buffer, static_cast<std::size_t>(got));
      if (static_cast<std::size_t>(got) < sizeof buffer) break;
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    break;  // nothing more now (or the terminal hung up: SIGHUP follows)
  }
  return bytes;
}

TerminalSignals TerminalDevice::TakeSignals() {
  TerminalSignals signals;
  signals.stopSignal = state.stopSignal;
  signals.suspend = TakeFlag(state.suspend);
  signals.resumed = TakeFlag(state.resumed);
  signals.resized = TakeFlag(state.resized);
  return signals;
}

TerminalSize TerminalDevice::Size() const {
  winsize size{};
  if (ioctl(outputFd_, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) return {80, 25, 0, 0};
  return {size.ws_col, size.ws_row, size.ws_xpixel, size.ws_ypixel};
}

void TerminalDevice::Resume() {
  if (!entered_) return;
  tcsetattr(inputFd_, TCSADRAIN, &raw_);
  Write(kEnterSequence);
  Write(enterExtra_);
}

void TerminalDevice::Suspend() {
  Leave();
  Uninstall(SIGTSTP);
  raise(SIGTSTP);  // stops here until continued
  Install(SIGTSTP, OnSuspend, SA_RESTART);
  // Modes that cannot be set again leave the terminal as the shell gave it
  // back; the run goes on.
  static_cast<void>(Enter());
}

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs the built quadrix executable as a child process, as a script or an
// outside check would, and reports what it did.

#include <sys/types.h>

#include <string>
#include <vector>

namespace quadrix::testing {

struct ProcessResult {
  int status = -1;        // exit status, or -1 when it did not exit normally
  int signal = 0;         // the signal that ended it, or 0
  std::string errors;     // what it wrote on stderr
  long peakMemoryKb = 0;  // its peak resident set
};

struct ProcessOptions {
  int standardOutput = -1;  // a descriptor for its stdout; -1: /dev/null
  bool asNobody = false;    // run as the unprivileged user "nobody" (through setpriv; needs root)
  std::string executable = {};  // a copy of the program to run instead of the built one
  bool buildMachines = false;   // this build's own program, also where another one is under test
  std::string workingDirectory = {};  // where it starts; "": here
};

// The program under test: the one this build made, or the one named in
// QUADRIX_TEST_PROGRAM (the Windows build's quadrix-cli.exe), run through
// QUADRIX_TEST_EMULATOR (its words separated by '|', e.g. wine's loader).
std::string ProgramUnderTest();
bool UnderAnEmulator();
// Whether the program under test is a Windows one: its own path rules and
// devices, no POSIX signals, permission bits or links.
bool ProgramIsForWindows();
// A Windows program's exit status after Ctrl+C (STATUS_CONTROL_C_EXIT, as
// the low byte reaches a POSIX parent through wine).
constexpr int kControlCExitStatus = 0xC000013A & 0xff;

// A started run, for a test that acts while it goes (sends it a signal).
class QuadrixProcess {
 public:
  QuadrixProcess(const std::vector<std::string>& arguments, const ProcessOptions& options = {});
  ~QuadrixProcess();
  QuadrixProcess(const QuadrixProcess&) = delete;
  QuadrixProcess& operator=(const QuadrixProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
  void Signal(int signal) const;
  // Waits for its end, reading stderr meanwhile.
  ProcessResult Wait();

 private:
  pid_t pid_ = -1;
  int errors_ = -1;
};

// Runs the program with these arguments, stdin and stdout on /dev/null.
ProcessResult RunQuadrixProcess(const std::vector<std::string>& arguments, const ProcessOptions& options = {});

// Whether this process can run the program as "nobody": why not, or "".
std::string WhyNotAsNobody();

}  // namespace quadrix::testing

// SPDX-License-Identifier: GPL-3.0-or-later
#include "contract/quadrix_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <string_view>

// Builds a command line from the options and environment overrides, spawns it with stderr on a
// pipe, and collects its errors, exit status or signal, and peak memory. The constructor starts
// the child and keeps its process ID and the pipe's read end; Wait drains that pipe, reaps the
// child and clears the ID. Signal, Wait and the destructor all take an ID that is not positive to
// mean there is no child to act on.
extern char** environ;

namespace quadrix::testing {
namespace {

constexpr char kSetpriv[] = "/usr/bin/setpriv";

// A variable set to the empty string counts as unset, so an override cannot blank out a built-in
// value.
const char* Overridden(const char* variable, const char* built) {
  const char* value = std::getenv(variable);
  return value && *value ? value : built;
}

// In a cross build the program runs through the build's emulator, named in
// QUADRIX_EMULATOR, its words separated by '|' (empty natively); as
// "nobody" through setpriv before that.
std::vector<std::string> CommandLine(const std::vector<std::string>& arguments, const ProcessOptions& options) {
  std::vector<std::string> command;
  if (options.asNobody) command = {kSetpriv, "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
  std::istringstream emulator(options.buildMachines ? QUADRIX_EMULATOR
                                                    : Overridden("QUADRIX_TEST_EMULATOR", QUADRIX_EMULATOR));
  // Empty words are dropped: "a||b" gives a and b, and an empty string adds nothing, leaving the
  // program itself first.
  for (std::string word; std::getline(emulator, word, '|');) {
    if (!word.empty()) command.push_back(word);
  }
  if (!options.executable.empty()) command.push_back(options.executable);
  else command.push_back(options.buildMachines ? QUADRIX_EXECUTABLE : ProgramUnderTest());
  command.insert(command.end(), arguments.begin(), arguments.end());
  return command;
}

}  // namespace

QuadrixProcess::QuadrixProcess(const std::vector<std::string>& arguments, const ProcessOptions& options) {
  std::vector<std::string> command = CommandLine(arguments, options);
  std::vector<char*> argv;
  // These pointers lead into the strings of command, which must stay unchanged until the spawn.
  for (std::string& word : command) argv.push_back(word.data());
  argv.push_back(nullptr);

  int errors[2];
  if (pipe(errors) != 0) return;
  // posix_spawn rather than fork and exec: a forked child hangs under
  // qemu-user, where the cross build's tests run.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (options.standardOutput >= 0) posix_spawn_file_actions_adddup2(&actions, options.standardOutput, STDOUT_FILENO);
  else posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  // The actions run in the order added, so stderr gets its copy of the write end before both
  // original pipe descriptors are closed.
  posix_spawn_file_actions_adddup2(&actions, errors[1], STDERR_FILENO);
  if (!options.workingDirectory.empty()) posix_spawn_file_actions_addchdir_np(&actions, options.workingDirectory.c_str());
  posix_spawn_file_actions_addclose(&actions, errors[0]);
  posix_spawn_file_actions_addclose(&actions, errors[1]);
  pid_t child = -1;
  const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must give up its write end, or the read loop in Wait would never see end of file.
  close(errors[1]);
  if (spawned != 0) {
    close(errors[0]);
    return;
  }
  pid_ = child;
  errors_ = errors[0];
}

QuadrixProcess::~QuadrixProcess() {
  // After a Wait the ID is -1 and this is skipped; otherwise the child is killed and reaped, so
  // that no zombie stays behind.
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    Wait();
  }
  if (errors_ >= 0) close(errors_);
}

void QuadrixProcess::Signal(int signal) const {
  if (pid_ > 0) kill(pid_, signal);
}

ProcessResult QuadrixProcess::Wait() {
  ProcessResult result;
  if (pid_ <= 0) return result;
  char buffer[4096];
  // Stderr is drained before the child is reaped, since a child blocked on a full pipe would never
  // exit.
  for (ssize_t got; (got = read(errors_, buffer, sizeof buffer)) != 0;) {
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) break;
    result.errors.append(buffer, static_cast<std::size_t>(got));
  }
  int status = 0;
  struct rusage usage {};
  while (wait4(pid_, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  // Once reaped, the ID may be given to another process, so it is forgotten here; a second Wait
  // returns a default result.
  pid_ = -1;
  if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  result.peakMemoryKb = usage.ru_maxrss;
  return result;
}

ProcessResult RunQuadrixProcess(const std::vector<std::string>& arguments, const ProcessOptions& options) {
  QuadrixProcess process(arguments, options);
  return process.Wait();
}

std::string ProgramUnderTest() { return Overridden("QUADRIX_TEST_PROGRAM", QUADRIX_EXECUTABLE); }

bool UnderAnEmulator() { return std::string_view(Overridden("QUADRIX_TEST_EMULATOR", QUADRIX_EMULATOR)) != ""; }

bool ProgramIsForWindows() {
  const std::string program = ProgramUnderTest();
  // The length check keeps size() - 4 from wrapping around on a shorter path.
  return program.size() > 4 && program.compare(program.size() - 4, 4, ".exe") == 0;
}

std::string WhyNotAsNobody() {
  if (geteuid() != 0) return "switching to the user nobody needs root";
  if (access(kSetpriv, X_OK) != 0) return "no setpriv here to switch to the user nobody";
  // A trial run shows whether nobody can reach and execute the program, which the checks above
  // cannot tell.
  const ProcessResult version = RunQuadrixProcess({"--version"}, {.asNobody = true});
  if (version.status != 0) return "the user nobody cannot run the program from here: " + version.errors;
  return "";
}

}  // namespace quadrix::testing

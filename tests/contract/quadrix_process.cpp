#include "contract/quadrix_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <sstream>

extern char** environ;

namespace quadrix::testing {
namespace {

// In a cross build the program runs through the build's emulator, named in
// QUADRIX_EMULATOR, its words separated by '|' (empty natively).
std::vector<std::string> CommandLine(const std::vector<std::string>& arguments) {
  std::vector<std::string> command;
  std::istringstream emulator(QUADRIX_EMULATOR);
  for (std::string word; std::getline(emulator, word, '|');) {
    if (!word.empty()) command.push_back(word);
  }
  command.push_back(QUADRIX_EXECUTABLE);
  command.insert(command.end(), arguments.begin(), arguments.end());
  return command;
}

}  // namespace

ProcessResult RunQuadrixProcess(const std::vector<std::string>& arguments) {
  std::vector<std::string> command = CommandLine(arguments);
  std::vector<char*> argv;
  for (std::string& word : command) argv.push_back(word.data());
  argv.push_back(nullptr);

  int errors[2];
  if (pipe(errors) != 0) return {};
  // posix_spawn rather than fork and exec: a forked child hangs under
  // qemu-user, where the cross build's tests run.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, errors[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, errors[0]);
  posix_spawn_file_actions_addclose(&actions, errors[1]);
  pid_t child = -1;
  const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(errors[1]);
  if (spawned != 0) {
    close(errors[0]);
    return {};
  }
  ProcessResult result;
  char buffer[4096];
  for (ssize_t got; (got = read(errors[0], buffer, sizeof buffer)) != 0;) {
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) break;
    result.errors.append(buffer, static_cast<std::size_t>(got));
  }
  close(errors[0]);
  int status = 0;
  struct rusage usage {};
  while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
  result.peakMemoryKb = usage.ru_maxrss;
  return result;
}

}  // namespace quadrix::testing

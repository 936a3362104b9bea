#include "contract/quadrix_process.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace quadrix::testing {

ProcessResult RunQuadrixProcess(const std::vector<std::string>& arguments) {
  std::vector<char*> argv{const_cast<char*>(QUADRIX_EXECUTABLE)};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  int errors[2];
  if (pipe(errors) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(errors[1], STDERR_FILENO);
    close(errors[0]);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(errors[1]);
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

// SPDX-License-Identifier: GPL-3.0-or-later
// The program's start as a script meets it, whole processes beside the bare
// loop of plot_bench.cpp (BM_BareQuintic, the plot's points in Real80 and
// nothing else): `quadrix --version`, a headless run that leaves the title
// at once, and a headless precision-"9" plot of x³ − 12x written as PNG.
// Wall time (the child's), and its peak memory as "peak_kb". Run together:
//   quadrix_bench --benchmark_filter='BareQuintic$|Program'

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace quadrix {
namespace {

// Runs the built program with these arguments, stdout and stderr on
// /dev/null; its peak resident set in KB, or -1 when it failed.
long RunProgram(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), QUADRIX_EXECUTABLE);
  std::vector<char*> argv;
  for (std::string& word : arguments) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = -1;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return usage.ru_maxrss;
}

void RunWhole(benchmark::State& state, const std::vector<std::string>& arguments) {
  long peak = 0;
  for (auto _ : state) {
    const long run = RunProgram(arguments);
    if (run < 0) {
      state.SkipWithError("the program failed");
      return;
    }
    peak = std::max(peak, run);
  }
  state.counters["peak_kb"] = static_cast<double>(peak);
}

void BM_ProgramVersion(benchmark::State& state) { RunWhole(state, {"--version"}); }

void BM_ProgramHeadlessTitle(benchmark::State& state) { RunWhole(state, {"--frontend=headless", "--keys= 0"}); }

void BM_ProgramHeadlessPlotAtNine(benchmark::State& state) {
  const std::filesystem::path png =
      std::filesystem::temp_directory_path() / ("quadrix-bench-plot-" + std::to_string(getpid()) + ".png");
  RunWhole(state, {"--frontend=headless", "--keys= 11{Enter}0{Enter}-12{Enter}0{Enter}9", "--png-out=" + png.string()});
  std::filesystem::remove(png);
}

BENCHMARK(BM_ProgramVersion)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ProgramHeadlessTitle)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ProgramHeadlessPlotAtNine)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
// Runs interrupted from outside. A signal mid-run (Ctrl+C, timeout, a
// closed pipe, a closed terminal) removes the run's temporaries and leaves
// the earlier files as they were, and the process ends by that signal. A
// kill that nothing can handle leaves temporaries; the next run with the
// same targets removes those, and only those: no file that another user, a
// run still going or another program has there. A trace directory holds one
// run: a second run's trace replaces the first one's as a whole.

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string_view>
#include <thread>

#include "contract/quadrix_process.h"
#include "support/folder_contents.h"

namespace quadrix::testing {
namespace {

namespace fs = std::filesystem;

constexpr char kEarlier[] = "an earlier screen\n";

// A hundred plots of the quintic at precision "9": seconds of computing,
// with a key read (and a set of trace files) between them.
std::string ManyPlots() {
  std::string keys = " ";
  for (int i = 0; i < 100; ++i) keys += "21{Enter}2{Enter}3{Enter}4{Enter}5{Enter}6{Enter}-1{Enter}1{Enter} 9{Space}";
  return keys;
}

class InterruptedRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("quadrix_interrupted_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
               "_" + std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    std::ofstream(folder_ / "earlier.json") << kEarlier;
    // SIGQUIT would leave a core file of its own.
    struct rlimit core {};
    getrlimit(RLIMIT_CORE, &core);
    core.rlim_cur = 0;
    setrlimit(RLIMIT_CORE, &core);
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::vector<std::string> Arguments(const std::string& keys) const {
    const std::string at = folder_.string();
    return {"--frontend=headless", "--keys=" + keys, "--screen-out=" + at + "/earlier.json",
            "--png-out=" + at + "/new.png", "--log-out=" + at + "/new.log", "--trace-dir=" + at + "/trace",
            "--trace-png"};
  }

  // Waits until the run has written this many trace files (in its hidden folder).
  bool WaitForTraceFiles(std::size_t count) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (std::chrono::steady_clock::now() < deadline) {
      std::error_code error;
      for (const auto& entry : fs::directory_iterator(folder_ / "trace", error)) {
        if (entry.path().filename().string().rfind(".quadrix-trace-", 0) != 0) continue;
        std::size_t files = 0;
        for (const auto& file : fs::directory_iterator(entry.path(), error)) files += file.is_regular_file() ? 1 : 0;
        if (files >= count) return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }

  fs::path folder_;
};

class SignalMidRunTest : public InterruptedRunTest, public ::testing::WithParamInterface<int> {};

TEST_P(SignalMidRunTest, RemovesTheTemporariesAndKeepsTheEarlierFiles) {
  // Wine hands a Windows program SIGINT as Ctrl+C (CTRL_C_EVENT); the
  // others end it at once, as a kill would (TheNextRunRemoves... below).
  const bool windows = ProgramIsForWindows();
  if (windows && GetParam() != SIGINT) GTEST_SKIP() << "under wine only SIGINT reaches a Windows program, as Ctrl+C";
  const auto before = Contents(folder_);
  QuadrixProcess run(Arguments(ManyPlots()));
  ASSERT_TRUE(run.Started());
  ASSERT_TRUE(WaitForTraceFiles(10));
  run.Signal(GetParam());
  const ProcessResult result = run.Wait();

  if (windows) {
    EXPECT_EQ(result.status, kControlCExitStatus) << result.errors;
  } else {
    EXPECT_EQ(result.signal, GetParam()) << result.errors;
  }
  EXPECT_EQ(Contents(folder_), before);  // no temporary, no trace, the earlier file as it was
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalMidRunTest, ::testing::Values(SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

// --screen-out=/dev/stdout | true: the reader is gone when the screen is
// written, and the run ends by SIGPIPE before it replaces anything.
TEST_F(InterruptedRunTest, APipeThatNobodyReads) {
  if (ProgramIsForWindows()) GTEST_SKIP() << "POSIX only: /dev/stdout and SIGPIPE";
  const auto before = Contents(folder_);
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  close(ends[0]);
  std::vector<std::string> arguments = Arguments(" 0");
  arguments[2] = "--screen-out=/dev/stdout";
  const ProcessResult result = RunQuadrixProcess(arguments, {.standardOutput = ends[1]});
  close(ends[1]);

  EXPECT_EQ(result.signal, SIGPIPE) << result.errors;
  EXPECT_EQ(Contents(folder_), before);
}

// Under wine a kill, SIGTERM or SIGHUP ends a Windows program at once, as
// TerminateProcess would; the names it left carry its Windows process ID.
TEST_F(InterruptedRunTest, TheNextRunRemovesWhatAKilledOneLeftAndNothingElse) {
  const bool windows = ProgramIsForWindows();
  pid_t started = 0;
  {
    QuadrixProcess run(Arguments(ManyPlots()));
    ASSERT_TRUE(run.Started());
    started = run.Pid();
    ASSERT_TRUE(WaitForTraceFiles(10));
    run.Signal(SIGKILL);
    EXPECT_EQ(run.Wait().signal, SIGKILL);
  }
  std::string killed;  // the run's own process ID, from its hidden trace folder's name
  constexpr std::string_view kTracePrefix = "trace/.quadrix-trace-";
  for (const auto& [name, content] : Contents(folder_)) {
    if (name.rfind(kTracePrefix, 0) != 0) continue;
    killed = name.substr(kTracePrefix.size(), name.find('-', kTracePrefix.size()) - kTracePrefix.size());
  }
  ASSERT_FALSE(killed.empty());
  if (!windows) {
    EXPECT_EQ(killed, std::to_string(started));
  }
  const std::string own = ".quadrix-" + killed + "-";
  const std::string ownTrace = std::string(kTracePrefix) + killed + "-";
  std::size_t left = 0, traceFolders = 0;
  for (const auto& [name, content] : Contents(folder_)) {
    left += name.find(own) != std::string::npos ? 1 : 0;
    traceFolders += name.rfind(ownTrace, 0) == 0 && name.find('/', ownTrace.size()) == std::string::npos ? 1 : 0;
  }
  ASSERT_EQ(left, 3u);  // the screen, the picture and the log
  ASSERT_EQ(traceFolders, 1u);

  // Names like ours that are not a killed run's of this user: a run still
  // going, one whose lock is held (in another PID namespace), another
  // program's file, another user's. (A Windows program sees another
  // program's file only: this test has no Windows process ID that is alive,
  // and wine shows neither flock's locks nor POSIX owners to it.)
  std::vector<std::string> keep = {".earlier.json.CCCCCC"};
  std::vector<std::string> expected = keep;
  int held = -1;
  if (!windows) {
    keep.insert(keep.end(), {".earlier.json.quadrix-1-AAAAAA", ".new.log.quadrix-" + killed + "-BBBBBB",
                             ".new.png.quadrix-" + killed + "-DDDDDD"});
    for (const std::string& name : keep) std::ofstream(folder_ / name) << "not yours";
    held = open((folder_ / keep[2]).c_str(), O_RDONLY);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    const bool otherUser = geteuid() == 0 && chown((folder_ / keep[3]).c_str(), 65534, 65534) == 0;
    if (!otherUser) fs::remove(folder_ / keep[3]);
    expected = {keep[0], keep[1], keep[2], "trace/.quadrix-trace-1-EEEEEE"};
    if (otherUser) expected.push_back(keep[3]);
    fs::create_directory(folder_ / "trace" / ".quadrix-trace-1-EEEEEE");
  } else {
    for (const std::string& name : keep) std::ofstream(folder_ / name) << "not yours";
  }

  const ProcessResult next = RunQuadrixProcess(Arguments(" 0"));
  if (held >= 0) close(held);

  ASSERT_EQ(next.status, 0) << next.errors;
  std::vector<std::string> names;
  for (const auto& [name, content] : Contents(folder_)) names.push_back(name);
  for (const char* name : {"earlier.json", "new.log", "new.png", "trace", "trace/000001.json", "trace/000001.png",
                           "trace/000002.json", "trace/000002.png"}) {
    expected.push_back(name);
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names, expected);
}

TEST_F(InterruptedRunTest, ASecondRunsTraceReplacesTheFirstOnesAsAWhole) {
  ASSERT_EQ(RunQuadrixProcess(Arguments(" 3123")).status, 0);
  std::size_t firstFiles = 0;
  for (const auto& entry : fs::directory_iterator(folder_ / "trace")) firstFiles += entry.is_regular_file() ? 1 : 0;
  ASSERT_GT(firstFiles, 4u);

  std::vector<std::string> arguments = Arguments(" 0");
  arguments.pop_back();  // no --trace-png this time
  const ProcessResult second = RunQuadrixProcess(arguments);

  ASSERT_EQ(second.status, 0) << second.errors;
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder_ / "trace")) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"000001.json", "000002.json"}));
}

}  // namespace
}  // namespace quadrix::testing

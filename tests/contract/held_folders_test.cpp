// SPDX-License-Identifier: GPL-3.0-or-later
// A run works in the folders it opened, whatever is done to their names
// meanwhile: whoever owns the trace directory or a target's folder may move
// the hidden trace folder, the trace directory or the target's folder aside
// and plant a link to another folder in its place, and the run still writes,
// renames and removes only in what it opened. A killed run's trace folder is
// emptied through the descriptor that was checked, also while its name is
// swapped with a link. One trace directory takes one run at a time.

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <signal.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string_view>
#include <thread>

#include "contract/quadrix_process.h"
#include "support/folder_contents.h"

namespace quadrix::testing {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

// Plots enough for a run of a second or more, with a key read (and a set of
// trace files) between them.
std::string SomePlots(int count) {
  std::string keys = " ";
  for (int i = 0; i < count; ++i) keys += "21{Enter}2{Enter}3{Enter}4{Enter}5{Enter}6{Enter}-1{Enter}1{Enter} 9{Space}";
  return keys;
}

// Waits, with a generous limit, until the condition holds.
template <typename Condition>
bool WaitFor(Condition condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (std::chrono::steady_clock::now() < deadline) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

// The hidden trace folder a run is writing into, or "".
fs::path HiddenFolderIn(const fs::path& trace) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(trace, error)) {
    if (entry.path().filename().string().rfind(".quadrix-trace-", 0) == 0 && entry.is_directory() &&
        !entry.is_symlink()) {
      return entry.path();
    }
  }
  return {};
}

// What a folder holds, with each entry's owner and mode.
std::map<std::string, std::string> Described(const fs::path& folder) {
  std::map<std::string, std::string> described = Contents(folder);
  for (auto& [name, content] : described) {
    struct stat status {};
    lstat((folder / name).c_str(), &status);
    content += " owner " + std::to_string(status.st_uid) + " mode " + std::to_string(status.st_mode);
  }
  struct stat status {};
  stat(folder.c_str(), &status);
  described["."] = "owner " + std::to_string(status.st_uid) + " mode " + std::to_string(status.st_mode);
  return described;
}

class HeldFoldersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("quadrix_held_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
               std::to_string(getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // A folder the run must never touch: only its owner may enter it, and it
  // holds files with the trace's and the outputs' names.
  void MakeVictim(uid_t owner) {
    victim_ = folder_ / "victim";
    fs::create_directory(victim_);
    for (const char* name : {"000001.json", "000001.png", "000002.json", "000005.json", "x.png", "s.json"}) {
      std::ofstream(victim_ / name) << "the victim's " << name;
    }
    chmod(victim_.c_str(), 0700);
    for (const auto& entry : fs::directory_iterator(victim_)) EXPECT_EQ(chown(entry.path().c_str(), owner, owner), 0);
    EXPECT_EQ(chown(victim_.c_str(), owner, owner), 0);
  }

  fs::path folder_;
  fs::path victim_;
};

enum class Swapped { kHiddenFolder, kTraceDirectory, kTargetFolder };

struct SwapCase {
  const char* name;
  Swapped swapped;
  bool runAsNobody;  // the run as nobody, the folders another user's (1777); else as root in nobody's folders
};

class NameSwapTest : public HeldFoldersTest, public ::testing::WithParamInterface<SwapCase> {};

// While the run goes, its hidden trace folder, the target's folder and the
// trace directory are each moved aside and a link to the victim put at
// their names.
TEST_P(NameSwapTest, NothingOutsideWhatTheRunOpenedIsTouched) {
  const SwapCase& c = GetParam();
  if (ProgramIsForWindows()) GTEST_SKIP() << "POSIX only: owners and symbolic links";
  if (geteuid() != 0) GTEST_SKIP() << "needs root: the folders belong to two users";
  if (c.runAsNobody) {
    if (const std::string why = WhyNotAsNobody(); !why.empty()) GTEST_SKIP() << why;
  }
  MakeVictim(c.runAsNobody ? kNobody : 0);
  const fs::path trace = folder_ / "trace";
  const fs::path out = folder_ / "out";
  fs::create_directory(trace);
  fs::create_directory(out);
  chmod(folder_.c_str(), 0755);
  for (const fs::path& place : {trace, out}) {
    if (c.runAsNobody) {
      chmod(place.c_str(), 01777);  // another user's shared folder
    } else {
      ASSERT_EQ(chown(place.c_str(), kNobody, kNobody), 0);
    }
  }
  if (!c.runAsNobody) {
    ASSERT_EQ(chown(folder_.c_str(), kNobody, kNobody), 0);
  }
  const auto victimBefore = Described(victim_);

  QuadrixProcess run({"--frontend=headless", "--keys=" + SomePlots(20), "--trace-dir=" + trace.string(), "--trace-png",
                      "--png-out=" + (out / "x.png").string(), "--screen-out=" + (out / "s.json").string()},
                     {.asNobody = c.runAsNobody});
  ASSERT_TRUE(run.Started());

  // Held still a few key reads in, so that everything below happens while it
  // has more to write, rename and remove.
  fs::path hidden;
  const bool underWay = WaitFor([&] {
    hidden = HiddenFolderIn(trace);
    std::error_code error;
    std::size_t files = 0;
    if (!hidden.empty()) {
      for (const auto& entry : fs::directory_iterator(hidden, error)) files += entry.is_regular_file() ? 1 : 0;
    }
    return files >= 3;
  });
  run.Signal(SIGSTOP);
  const fs::path swapped = c.swapped == Swapped::kHiddenFolder     ? hidden
                           : c.swapped == Swapped::kTraceDirectory ? trace
                                                                   : out;
  const fs::path moved = folder_ / "moved";
  const bool planted = rename(swapped.c_str(), moved.c_str()) == 0 && symlink(victim_.c_str(), swapped.c_str()) == 0;
  run.Signal(SIGCONT);
  const ProcessResult result = run.Wait();

  ASSERT_TRUE(underWay) << "the run's hidden folder never appeared";
  ASSERT_TRUE(planted);
  EXPECT_EQ(Described(victim_), victimBefore) << result.errors;
  // What the run wrote went where it had opened.
  if (result.status == 0 && c.swapped == Swapped::kTargetFolder) {
    EXPECT_TRUE(fs::exists(folder_ / "moved" / "x.png"));
  }
  if (result.status == 0 && c.swapped == Swapped::kTraceDirectory) {
    EXPECT_TRUE(fs::exists(folder_ / "moved" / "000001.json"));
  }
}

INSTANTIATE_TEST_SUITE_P(Owners, NameSwapTest,
                         ::testing::Values(SwapCase{"HiddenFolderRootInNobodys", Swapped::kHiddenFolder, false},
                                           SwapCase{"TraceDirectoryRootInNobodys", Swapped::kTraceDirectory, false},
                                           SwapCase{"TargetFolderRootInNobodys", Swapped::kTargetFolder, false},
                                           SwapCase{"HiddenFolderNobodyInShared", Swapped::kHiddenFolder, true},
                                           SwapCase{"TraceDirectoryNobodyInShared", Swapped::kTraceDirectory, true},
                                           SwapCase{"TargetFolderNobodyInShared", Swapped::kTargetFolder, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A killed run's hidden folder, its name swapped with a link to the victim
// again and again while later runs clean up: they empty the folder they
// checked, never the victim.
TEST_F(HeldFoldersTest, CleaningUpAfterAKilledRunFollowsNoSwappedName) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root: the trace directory belongs to another user";
  // qemu-user cannot fork a process while another of its threads spins in a
  // system call: the child never gets to exec.
  if (ProgramIsForWindows()) GTEST_SKIP() << "POSIX only: symbolic links swapped by renameat2";
  if (UnderAnEmulator()) GTEST_SKIP() << "the renaming thread and fork do not mix under an emulator";
  MakeVictim(0);
  const fs::path trace = folder_ / "trace";
  fs::create_directory(trace);
  ASSERT_EQ(chown(trace.c_str(), kNobody, kNobody), 0);
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  waitpid(gone, nullptr, 0);
  const fs::path left = trace / (".quadrix-trace-" + std::to_string(gone) + "-AbCdEf");
  const fs::path link = folder_ / "link";
  ASSERT_EQ(symlink(victim_.c_str(), link.c_str()), 0);
  const auto victimBefore = Described(victim_);

  std::atomic<bool> stop = false;
  std::thread swapper([&] {
    while (!stop) renameat2(AT_FDCWD, left.c_str(), AT_FDCWD, link.c_str(), RENAME_EXCHANGE);
  });
  int cleaned = 0;
  for (int round = 0; round < 40; ++round) {
    // A killed run's folder, back at one of the two names.
    std::error_code error;
    if (!fs::is_directory(fs::symlink_status(left, error)) && !fs::is_directory(fs::symlink_status(link, error))) {
      fs::create_directory(folder_ / "new-left");
      std::ofstream(folder_ / "new-left" / "000001.json") << "left behind";
      renameat2(AT_FDCWD, (folder_ / "new-left").c_str(), AT_FDCWD, left.c_str(), RENAME_NOREPLACE);
      ++cleaned;
    }
    RunQuadrixProcess({"--frontend=headless", "--keys= 0", "--trace-dir=" + trace.string()});
  }
  stop = true;
  swapper.join();

  EXPECT_GT(cleaned, 1) << "no killed run's folder was ever removed";
  EXPECT_EQ(Described(victim_), victimBefore);
}

// A second run into a trace directory that a run is using is refused before
// it writes anything, and the first run's outputs come out whole.
TEST_F(HeldFoldersTest, ASecondRunIntoATraceDirectoryInUseIsRefused) {
  const fs::path trace = folder_ / "trace";
  // Under wine the second run takes longer to start: the first one has more
  // plots there, so that it still runs when the second one gets going.
  const std::string plots = SomePlots(ProgramIsForWindows() ? 30 : 3);
  QuadrixProcess first({"--frontend=headless", "--keys=" + plots, "--trace-dir=" + trace.string(),
                        "--screen-out=" + (folder_ / "first.json").string()});
  ASSERT_TRUE(first.Started());
  ASSERT_TRUE(WaitFor([&] { return !HiddenFolderIn(trace).empty(); }));
  // The run's own process ID, from its hidden folder's name: under wine the
  // Windows one, not that of the process this test started.
  const std::string hidden = HiddenFolderIn(trace).filename().string();
  const std::string firstPid = hidden.substr(15, hidden.find('-', 15) - 15);  // after ".quadrix-trace-"
  if (!UnderAnEmulator()) {
    EXPECT_EQ(firstPid, std::to_string(first.Pid()));
  }

  const ProcessResult second = RunQuadrixProcess({"--frontend=headless", "--keys= 0", "--trace-dir=" + trace.string(),
                                                  "--screen-out=" + (folder_ / "second.json").string()});
  const ProcessResult firstResult = first.Wait();

  EXPECT_EQ(second.status, 2);
  EXPECT_EQ(second.errors, "quadrix: das Verzeichnis " + trace.string() +
                               " wird gerade von einem anderen Lauf benutzt (quadrix, Prozess " + firstPid +
                               "); zwei Läufe können kein Trace-Verzeichnis teilen\n");
  EXPECT_FALSE(fs::exists(folder_ / "second.json"));
  ASSERT_EQ(firstResult.status, 0) << firstResult.errors;
  // The first run's trace whole: one file per key read, numbered without a gap.
  std::size_t files = 0;
  for (const auto& entry : fs::directory_iterator(trace)) files += entry.is_regular_file() ? 1 : 0;
  EXPECT_GT(files, 20u);
  for (std::size_t number = 1; number <= files; ++number) {
    char name[32];
    std::snprintf(name, sizeof name, "%06zu.json", number);
    EXPECT_TRUE(fs::exists(trace / name)) << name;
  }
  EXPECT_TRUE(fs::exists(folder_ / "first.json"));
}

}  // namespace
}  // namespace quadrix::testing

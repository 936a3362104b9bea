// SPDX-License-Identifier: GPL-3.0-or-later
// Replacing files that already exist. Where the earlier file cannot get a
// second link (at its file system's link limit, or a link the kernel
// refuses), the run is still all or nothing: a later step that fails puts
// the earlier file back. A replaced file keeps its owner and group where
// the run may set them, and loses its set-user-ID and set-group-ID bits.

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "contract/quadrix_process.h"
#include "support/folder_contents.h"

namespace quadrix::testing {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;
constexpr char kEarlierLog[] = "an earlier log\n";
constexpr char kEarlierTrace[] = "an earlier trace";

bool Succeeded(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

class ReplacedFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("quadrix_replaced_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
               "_" + std::to_string(getpid()));
    TearDown();
    fs::create_directories(folder_);
  }
  void TearDown() override {
    for (const char* mounted : {"links", "tiny"}) umount2((folder_ / mounted).c_str(), MNT_DETACH);
    fs::remove_all(folder_);
  }

  // A trace directory on a file system with room for exactly the run's
  // trace files, its hidden folder and one earlier trace file: the commit's
  // folder for the earlier trace cannot be made.
  std::string TinyTraceDirectory() {
    fs::create_directory(folder_ / "tiny");
    // Its root, the earlier file, the hidden folder and the two files of " 0".
    if (mount("tmpfs", (folder_ / "tiny").c_str(), "tmpfs", 0, "nr_inodes=5,size=1m") != 0) {
      return "no tmpfs can be mounted here";
    }
    std::ofstream(folder_ / "tiny" / "000001.json") << kEarlierTrace;
    return "";
  }

  fs::path folder_;
};

struct NoLinkCase {
  const char* name;
  bool asNobody;
  // Makes folder/links/l.log (holding kEarlierLog) a file no second link
  // can be made to; why it cannot be done here, or "".
  std::function<std::string(const fs::path& folder)> prepare;
};

// ext2 on a loop device, the earlier log at the most links it takes.
std::string AtTheLinkLimit(const fs::path& folder) {
  const fs::path image = folder / "links.img";
  fs::create_directory(folder / "links");
  if (!Succeeded("mkfs.ext2 -q -F -N 256 " + image.string() + " 16M")) return "no mkfs.ext2 here";
  if (!Succeeded("mount -o loop " + image.string() + " " + (folder / "links").string())) {
    return "no loop device can be mounted here";
  }
  std::ofstream(folder / "links" / "l.log") << kEarlierLog;
  fs::create_directory(folder / "links" / "more");
  for (int i = 0;; ++i) {
    std::error_code error;
    fs::create_hard_link(folder / "links" / "l.log", folder / "links" / "more" / std::to_string(i), error);
    if (error == std::errc::too_many_links) return "";
    if (error) return "cannot fill the link count: " + error.message();
  }
}

// A file of another user that the run may write but not read: the kernel's
// protected_hardlinks refuses the link.
std::string LinkRefused(const fs::path& folder) {
  std::ifstream setting("/proc/sys/fs/protected_hardlinks");
  int protectedLinks = 0;
  if (!(setting >> protectedLinks) || protectedLinks != 1) return "links to others' files are not protected here";
  fs::create_directory(folder / "links");
  std::ofstream(folder / "links" / "l.log") << kEarlierLog;
  chmod((folder / "links" / "l.log").c_str(), 0222);
  if (chown((folder / "links").c_str(), kNobody, kNobody) != 0) return "cannot hand the folder to nobody";
  return "";
}

const NoLinkCase kNoLinkCases[] = {
    {"AtTheLinkLimit", false, AtTheLinkLimit},
    {"LinkRefused", true, LinkRefused},
};

class NoLinkTest : public ReplacedFilesTest, public ::testing::WithParamInterface<NoLinkCase> {
 protected:
  // Why the case cannot run here, or "".
  std::string Prepare() {
    if (ProgramIsForWindows()) return "POSIX only: link counts and other users' files";
    if (geteuid() != 0) return "needs root (mounts, other users' files)";
    if (GetParam().asNobody) {
      if (std::string why = WhyNotAsNobody(); !why.empty()) return why;
      chmod(folder_.c_str(), 0755);
    }
    return GetParam().prepare(folder_);
  }
  ProcessResult Run(const std::vector<std::string>& outputs) {
    std::vector<std::string> arguments = {"--frontend=headless", "--keys= 0",
                                          "--log-out=" + (folder_ / "links" / "l.log").string()};
    arguments.insert(arguments.end(), outputs.begin(), outputs.end());
    return RunQuadrixProcess(arguments, {.asNobody = GetParam().asNobody});
  }
  std::vector<std::string> LogFolder() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_ / "links")) {
      if (entry.path().filename() != "more" && entry.path().filename() != "lost+found") names.push_back(entry.path().filename());
    }
    return names;
  }
};

TEST_P(NoLinkTest, ALaterFailureLeavesTheEarlierFileAsItWas) {
  if (const std::string why = Prepare(); !why.empty()) GTEST_SKIP() << why;
  if (const std::string why = TinyTraceDirectory(); !why.empty()) GTEST_SKIP() << why;
  if (GetParam().asNobody) {
    ASSERT_EQ(chown((folder_ / "tiny").c_str(), kNobody, kNobody), 0);
  }
  struct stat before {};
  ASSERT_EQ(stat((folder_ / "links" / "l.log").c_str(), &before), 0);

  // The log comes before the trace: it is replaced, then the trace fails.
  const ProcessResult result = Run({"--trace-dir=" + (folder_ / "tiny").string()});

  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.errors, "quadrix: das Verzeichnis " + (folder_ / "tiny").string() +
                               " kann nicht beschrieben werden: kein Platz mehr auf dem Datenträger\n");
  struct stat after {};
  ASSERT_EQ(stat((folder_ / "links" / "l.log").c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);  // the earlier file itself, back at its name
  EXPECT_EQ(LogFolder(), std::vector<std::string>{"l.log"});
  chmod((folder_ / "links" / "l.log").c_str(), 0644);
  EXPECT_EQ(ReadFile(folder_ / "links" / "l.log"), kEarlierLog);
  EXPECT_EQ(Contents(folder_ / "tiny"), (std::map<std::string, std::string>{{"000001.json", kEarlierTrace}}));
}

TEST_P(NoLinkTest, ASuccessfulRunReplacesItAndKeepsNothingElse) {
  if (const std::string why = Prepare(); !why.empty()) GTEST_SKIP() << why;

  const ProcessResult result = Run({});

  ASSERT_EQ(result.status, 0) << result.errors;
  EXPECT_EQ(LogFolder(), std::vector<std::string>{"l.log"});
  chmod((folder_ / "links" / "l.log").c_str(), 0644);
  EXPECT_NE(ReadFile(folder_ / "links" / "l.log").find("{\"t\":0,\"textMode\":\"co80\"}\n"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Cases, NoLinkTest, ::testing::ValuesIn(kNoLinkCases),
                         [](const auto& info) { return std::string(info.param.name); });

// As root, replacing another user's files: theirs afterwards, as before,
// with the permissions they had, less set-user-ID and set-group-ID.
TEST_F(ReplacedFilesTest, AnotherUsersFileStaysTheirsWithoutItsSetIdBits) {
  if (ProgramIsForWindows()) GTEST_SKIP() << "POSIX only: owners and set-ID bits";
  if (geteuid() != 0) GTEST_SKIP() << "needs root to write another user's file";
  const struct {
    const char* name;
    mode_t before;
    mode_t after;
  } files[] = {{"setuid.json", 04755, 0755}, {"setgid.png", 02750, 0750}, {"private.log", 0600, 0600}};
  for (const auto& file : files) {
    std::ofstream(folder_ / file.name) << "earlier";
    ASSERT_EQ(chown((folder_ / file.name).c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(chmod((folder_ / file.name).c_str(), file.before), 0);
  }

  const ProcessResult result = RunQuadrixProcess(
      {"--frontend=headless", "--keys= 0", "--screen-out=" + (folder_ / "setuid.json").string(),
       "--png-out=" + (folder_ / "setgid.png").string(), "--log-out=" + (folder_ / "private.log").string()});

  ASSERT_EQ(result.status, 0) << result.errors;
  for (const auto& file : files) {
    struct stat status {};
    ASSERT_EQ(stat((folder_ / file.name).c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, file.after) << file.name;
    EXPECT_EQ(status.st_uid, kNobody) << file.name;
    EXPECT_EQ(status.st_gid, kNobody) << file.name;
    EXPECT_NE(ReadFile(folder_ / file.name), "earlier") << file.name;
  }
}

}  // namespace
}  // namespace quadrix::testing

// SPDX-License-Identifier: GPL-3.0-or-later
// The headless front-end as a process: a run that fails says why in one line,
// exits with status 2 and leaves no output of its own behind (an earlier file
// of the same name stays as it was); a run that succeeds puts every output in
// place and no temporary file with them. Two outputs on one file, an option
// given twice and a trace directory with other files in it are refused.

#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "contract/quadrix_process.h"
#include "support/folder_contents.h"

namespace quadrix::testing {
namespace {

namespace fs = std::filesystem;

constexpr char kEarlier[] = "an earlier screen\n";

std::string Substituted(std::string text, const std::string& folder) {
  for (std::size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, folder);
  return text;
}

// Makes what a case needs in its folder; returns why the case cannot run
// here, or "".
using Preparation = std::function<std::string(const fs::path& folder)>;

struct FailureCase {
  const char* name;
  std::vector<std::string> arguments;  // "@" stands for the case's folder
  std::string message;                 // the whole of stderr
  Preparation prepare = [](const fs::path&) { return std::string(); };
  bool aboutPermissions = false;       // run as the user nobody when this process is root
  bool toAClosedPipe = false;          // stdout a pipe nobody reads, SIGPIPE ignored
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

// A headless run with every kind of output, the screen over an earlier file;
// an option in `more` takes the place of the one of that name.
std::vector<std::string> WithOutputs(std::vector<std::string> more) {
  std::vector<std::string> all = {"--frontend=headless", "--screen-out=@/earlier.json", "--png-out=@/new.png",
                                  "--log-out=@/new.log", "--trace-dir=@/trace", "--trace-png"};
  for (const std::string& option : more) {
    const std::string name = option.substr(0, option.find('=') + 1);
    bool replaced = false;
    for (std::string& given : all) {
      if (given.compare(0, name.size(), name) == 0 && name.back() == '=') {
        given = option;
        replaced = true;
      }
    }
    if (!replaced) all.push_back(option);
  }
  return all;
}

// A tmpfs of this size on the folder "full".
std::string SmallFilesystem(const fs::path& folder, const char* size) {
  fs::create_directory(folder / "full");
  if (mount("tmpfs", (folder / "full").c_str(), "tmpfs", 0, size) != 0) {
    return "no tmpfs can be mounted here";
  }
  return "";
}

// Root reads and writes whatever the permission bits say, so as root a
// case about them runs as the user nobody, with the folder and the earlier
// file handed to that user.
std::string HandToNobody(const fs::path& folder) {
  if (geteuid() != 0) return "";
  for (const fs::path& path : {folder, folder / "earlier.json"}) {
    if (chown(path.c_str(), 65534, 65534) != 0) return "cannot hand files to the user nobody";
  }
  return "";
}

// A write-protected file of the user who runs the program.
std::string WriteProtected(const fs::path& folder) {
  std::ofstream(folder / "protected.png") << "an earlier picture";
  chmod((folder / "protected.png").c_str(), 0444);
  if (geteuid() != 0) return "";
  if (chown((folder / "protected.png").c_str(), 65534, 65534) != 0) return "cannot hand files to the user nobody";
  return HandToNobody(folder);
}

std::string LockedAway(const fs::path& folder, const fs::path& path, mode_t mode) {
  chmod(path.c_str(), mode);
  if (geteuid() == 0) return HandToNobody(folder);
  const int probe = S_ISDIR(mode) ? open(path.c_str(), O_TMPFILE | O_WRONLY, 0600) : open(path.c_str(), O_RDONLY);
  if (probe < 0) return "";
  close(probe);
  return "this user is not held back by permission bits";
}

std::string TooLongName() { return std::string(300, 'a'); }

const FailureCase kFailures[] = {
    {"KeysFileIsAFolder", WithOutputs({"--keys-file=@"}),
     "quadrix: das Tastenskript @ kann nicht gelesen werden: ist ein Verzeichnis\n"},
    {"KeysFileMissing", WithOutputs({"--keys-file=@/none.txt"}),
     "quadrix: das Tastenskript @/none.txt kann nicht gelesen werden: nicht vorhanden\n"},
    {"KeysFileUnreadable", WithOutputs({"--keys-file=@/secret.txt"}),
     "quadrix: das Tastenskript @/secret.txt kann nicht gelesen werden: keine Berechtigung\n",
     [](const fs::path& folder) {
       std::ofstream(folder / "secret.txt") << " 3";
       return LockedAway(folder, folder / "secret.txt", S_IFREG | 0);
     },
     true},
    {"KeysFileRootCannotRead", WithOutputs({"--keys-file=/proc/sys/vm/drop_caches"}),  // write-only, even for root
     "quadrix: das Tastenskript /proc/sys/vm/drop_caches kann nicht gelesen werden: keine Berechtigung\n",
     [](const fs::path&) {
       const int probe = open("/proc/sys/vm/drop_caches", O_RDONLY);
       if (probe < 0 && errno == EACCES) return std::string();
       if (probe >= 0) close(probe);
       return std::string("/proc/sys/vm/drop_caches is not write-only here");
     }},
    {"KeysFileReadError", WithOutputs({"--keys-file=/proc/self/mem"}),  // opens, but address 0 cannot be read
     "quadrix: das Tastenskript /proc/self/mem kann nicht gelesen werden: Ein-/Ausgabefehler\n"},
    {"KeysFileTooLong", WithOutputs({"--keys-file=@/long.txt"}),
     "quadrix: das Tastenskript @/long.txt ist länger als 16 MiB\n",
     [](const fs::path& folder) {
       std::ofstream(folder / "long.txt") << std::string((std::size_t{16} << 20) + 1, ' ');
       return std::string();
     }},
    {"KeysFromAnEndlessDevice", WithOutputs({"--keys-file=/dev/zero"}),
     "quadrix: Tastenskript, Zeichen 1: Zeichen nicht in Codepage 437: \"\\x00\"\n"},
    {"BadByteShownEscaped", WithOutputs({"--keys= \x1b[2J"}),
     "quadrix: Tastenskript, Zeichen 2: Zeichen nicht in Codepage 437: \"\\x1b\"\n"},
    {"FullFilesystem", WithOutputs({"--png-out=@/full/new.png"}),
     "quadrix: @/full/new.png kann nicht geschrieben werden: kein Platz mehr auf dem Datenträger\n",
     [](const fs::path& folder) {
       if (std::string why = SmallFilesystem(folder, "size=4k"); !why.empty()) return why;
       std::ofstream(folder / "full" / "filler") << std::string(8192, 'x');  // fills it
       return std::string();
     }},
    // The log fills the disk as the run goes: it is the file named, not the
    // screen written after it.
    {"LogFillsTheDisk",
     // No trace: a picture at each of the thousands of key reads costs time and shows nothing here.
     {"--frontend=headless", "--keys-file=@/keys.txt", "--screen-out=@/full/s.json", "--log-out=@/full/l.log"},
     "quadrix: @/full/l.log kann nicht geschrieben werden: kein Platz mehr auf dem Datenträger\n",
     [](const fs::path& folder) {
       std::ofstream keys(folder / "keys.txt");
       keys << " 3";
       for (int i = 0; i < 20000; ++i) keys << "1{Backspace}";
       return SmallFilesystem(folder, "size=64k");
     }},
    {"BindMountedTarget", WithOutputs({"--png-out=@/mounted.png"}),
     "quadrix: @/mounted.png kann nicht geschrieben werden: Gerät oder Ressource belegt\n",
     [](const fs::path& folder) {
       std::ofstream(folder / "mounted.png") << "under";
       std::ofstream(folder / "source.png") << "mounted";
       if (mount((folder / "source.png").c_str(), (folder / "mounted.png").c_str(), nullptr, MS_BIND, nullptr) != 0) {
         return std::string("no bind mount can be made here");
       }
       return std::string();
     }},
    {"WriteProtectedTarget", WithOutputs({"--png-out=@/protected.png"}),
     "quadrix: @/protected.png kann nicht geschrieben werden: keine Berechtigung\n", WriteProtected, true},
    {"ToAClosedPipe", WithOutputs({"--screen-out=/dev/stdout"}),
     "quadrix: /dev/stdout kann nicht geschrieben werden: der Empfänger hat die Leitung geschlossen\n",
     [](const fs::path&) { return std::string(); }, false, true},
    {"FullDevice", WithOutputs({"--png-out=/dev/full"}),
     "quadrix: /dev/full kann nicht geschrieben werden: kein Platz mehr auf dem Datenträger\n"},
    {"TraceDirNameTooLong", WithOutputs({"--trace-dir=@/" + TooLongName()}),
     "quadrix: das Verzeichnis @/" + TooLongName() + " kann nicht angelegt werden: Name zu lang\n"},
    {"TraceDirIsAFile", WithOutputs({"--trace-dir=@/afile"}),
     "quadrix: das Verzeichnis @/afile kann nicht beschrieben werden: kein Verzeichnis\n",
     [](const fs::path& folder) {
       std::ofstream(folder / "afile") << "a file";
       return std::string();
     }},
    {"TraceDirLocked", WithOutputs({"--trace-dir=@/locked/trace"}),
     "quadrix: das Verzeichnis @/locked/trace kann nicht angelegt werden: keine Berechtigung\n",
     [](const fs::path& folder) {
       fs::create_directory(folder / "locked");
       return LockedAway(folder, folder / "locked", S_IFDIR | 0555);
     },
     true},
    // Two outputs on one file, as the file system resolves the names.
    {"ScreenAndPngOnOneFile", WithOutputs({"--png-out=@/earlier.json"}),
     "quadrix: --screen-out und --png-out nennen dieselbe Datei (@/earlier.json)\n"},
    {"OneFileThroughALink", WithOutputs({"--log-out=@/link/../../earlier.json"}),
     "quadrix: --screen-out und --log-out nennen dieselbe Datei (@/link/../../earlier.json)\n",
     [](const fs::path& folder) {
       fs::create_directories(folder / "real" / "sub");
       fs::create_directory_symlink("real/sub", folder / "link");  // link/../.. is the folder itself
       return std::string();
     }},
    {"KeysFileAsAnOutput", WithOutputs({"--keys-file=@/new.log"}),
     "quadrix: --keys-file und --log-out nennen dieselbe Datei (@/new.log)\n"},
    {"OutputInTheTraceDir", WithOutputs({"--png-out=@/trace/000001.json"}),
     "quadrix: --png-out und --trace-dir überschneiden sich: @/trace/000001.json liegt im Trace-Verzeichnis @/trace\n"},
    {"OptionGivenTwice", {"--frontend=headless", "--keys= 3", "--screen-out=@/earlier.json", "--keys= 4"},
     "quadrix: --keys steht zweimal da: --keys= 3 und --keys= 4\n"},
    {"OutputGivenTwice", {"--frontend=headless", "--screen-out=@/y.json", "--screen-out=@/z.json"},
     "quadrix: --screen-out steht zweimal da: --screen-out=@/y.json und --screen-out=@/z.json\n"},
    // A trace directory holds one run: nothing else is mixed into it.
    {"TraceDirWithOtherFiles", WithOutputs({}),
     "quadrix: das Verzeichnis @/trace enthält anderes als Trace-Dateien (notes.txt); --trace-dir braucht ein "
     "leeres Verzeichnis oder eines mit einem früheren Trace\n",
     [](const fs::path& folder) {
       fs::create_directory(folder / "trace");
       std::ofstream(folder / "trace" / "000001.json") << "an earlier trace";
       std::ofstream(folder / "trace" / "notes.txt") << "mine";
       return std::string();
     }},
    // Strict UTF-8, and characters that would reorder the line shown escaped.
    {"OverlongUtf8", WithOutputs({"--keys= \xc0\xa0\xc0\xb3"}),
     "quadrix: Tastenskript, Zeichen 2: kein gültiges UTF-8 bei Byte 2: \"\\xc0\\xa0\"\n"},
    {"Utf8BeyondUnicode", WithOutputs({"--keys=a\xf4\x90\x80\x80"}),
     "quadrix: Tastenskript, Zeichen 2: kein gültiges UTF-8 bei Byte 2: \"\\xf4\\x90\\x80\\x80\"\n"},
    {"Utf8Surrogate", WithOutputs({"--keys=\xed\xa0\x80"}),
     "quadrix: Tastenskript, Zeichen 1: kein gültiges UTF-8 bei Byte 1: \"\\xed\\xa0\\x80\"\n"},
    {"BidiControlShownEscaped", WithOutputs({"--keys=ab\u202e"}),
     "quadrix: Tastenskript, Zeichen 3: Zeichen nicht in Codepage 437: \"\\u202e\"\n"},
    {"OptionAfterVersion", {"--version", "extra"}, "quadrix: --version steht allein, nicht mit extra\n"},
    {"OptionAfterHelp", {"--help", "--bogus"}, "quadrix: --help steht allein, nicht mit --bogus\n"},
    {"TracePngWithoutTraceDir", {"--frontend=headless", "--screen-out=@/earlier.json", "--trace-png"},
     "quadrix: --trace-png braucht --trace-dir\n"},
    {"HeadlessOptionInTheWindow", {"--frontend=sdl", "--png-out=@/new.png"},
     "quadrix: --png-out gilt nur mit --frontend=headless, nicht mit --frontend=sdl\n"},
};

// The cases that name POSIX devices or files, or need permission bits,
// links, mounts or invalid UTF-8 in the command line, with why they do not
// apply to a Windows program.
const std::map<std::string, std::string> kPosixOnly = {
    {"KeysFileUnreadable", "permission bits"},
    {"KeysFileRootCannotRead", "a file of /proc"},
    {"KeysFileReadError", "a file of /proc"},
    {"KeysFromAnEndlessDevice", "/dev/zero"},
    {"BindMountedTarget", "a bind mount"},
    {"WriteProtectedTarget", "permission bits"},
    {"ToAClosedPipe", "/dev/stdout and SIGPIPE"},
    {"FullDevice", "/dev/full"},
    {"TraceDirLocked", "permission bits"},
    {"OneFileThroughALink", "a symbolic link"},
    // Windows hands a program its command line as UTF-16, which has no
    // invalid UTF-8 to carry.
    {"OverlongUtf8", "invalid UTF-8 in the command line"},
    {"Utf8BeyondUnicode", "invalid UTF-8 in the command line"},
    {"Utf8Surrogate", "invalid UTF-8 in the command line"},
};

class HeadlessFailureTest : public ::testing::TestWithParam<FailureCase> {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / (std::string("quadrix_contract_") + GetParam().name + "_" + std::to_string(getpid()));
    TearDown();
    fs::create_directories(folder_);
    std::ofstream(folder_ / "earlier.json") << kEarlier;
  }
  void TearDown() override {
    umount2((folder_ / "full").c_str(), MNT_DETACH);
    umount2((folder_ / "mounted.png").c_str(), MNT_DETACH);
    if (fs::exists(folder_ / "locked")) chmod((folder_ / "locked").c_str(), 0755);
    fs::remove_all(folder_);
  }
  fs::path folder_;
};

TEST_P(HeadlessFailureTest, SaysWhyAndLeavesNoOutput) {
  const FailureCase& c = GetParam();
  if (const auto posix = kPosixOnly.find(c.name); posix != kPosixOnly.end() && ProgramIsForWindows()) {
    GTEST_SKIP() << "POSIX only: " << posix->second;
  }
  const bool asNobody = c.aboutPermissions && geteuid() == 0;
  if (asNobody) {
    if (const std::string reason = WhyNotAsNobody(); !reason.empty()) GTEST_SKIP() << reason;
  }
  if (const std::string reason = c.prepare(folder_); !reason.empty()) GTEST_SKIP() << reason;
  const auto before = Contents(folder_);

  std::vector<std::string> arguments;
  for (const std::string& argument : c.arguments) arguments.push_back(Substituted(argument, folder_.string()));
  ProcessOptions options{.asNobody = asNobody};
  int pipeEnds[2] = {-1, -1};
  struct sigaction previous {};
  if (c.toAClosedPipe) {
    ASSERT_EQ(pipe(pipeEnds), 0);
    close(pipeEnds[0]);
    options.standardOutput = pipeEnds[1];
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &previous);  // the child inherits it: writes then fail with EPIPE
  }
  const ProcessResult result = RunQuadrixProcess(arguments, options);
  if (c.toAClosedPipe) {
    sigaction(SIGPIPE, &previous, nullptr);
    close(pipeEnds[1]);
  }

  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.errors, Substituted(c.message, folder_.string()));
  EXPECT_EQ(Contents(folder_), before);  // nothing new, no temporary file, the earlier file as it was
  EXPECT_EQ(ReadFile(folder_ / "earlier.json"), kEarlier);
}

INSTANTIATE_TEST_SUITE_P(Cases, HeadlessFailureTest, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HeadlessOutputsTest, ASuccessfulRunPutsEveryOutputInPlace) {
  const fs::path folder = fs::temp_directory_path() / ("quadrix_contract_success_" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  std::ofstream(folder / "earlier.json") << kEarlier;
  std::vector<std::string> arguments;
  for (const std::string& argument : WithOutputs({"--keys= 0"})) arguments.push_back(Substituted(argument, folder.string()));

  const ProcessResult result = RunQuadrixProcess(arguments);

  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.errors, "");
  std::vector<std::string> names;
  for (const auto& [name, content] : Contents(folder)) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"earlier.json", "new.log", "new.png", "trace", "trace/000001.json",
                                              "trace/000001.png", "trace/000002.json", "trace/000002.png"}));
  EXPECT_NE(ReadFile(folder / "earlier.json").find("\"ended\": true"), std::string::npos);
  EXPECT_NE(ReadFile(folder / "new.log").find("{\"t\":0,\"textMode\":\"co80\"}\n"), std::string::npos);
  struct stat status {};
  ASSERT_EQ(stat((folder / "new.png").c_str(), &status), 0);
  const mode_t mask = umask(0);
  umask(mask);
  if (!ProgramIsForWindows()) {  // Windows has no permission bits
    EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask);  // as a new file gets, not the temporary's 0600
  }
  fs::remove_all(folder);
}

// A device is not replaced: several outputs may go to it, and the key file
// may come from one. On Windows the device is NUL, in any case of letters.
TEST(HeadlessOutputsTest, ADeviceTakesSeveralOutputs) {
  const std::vector<std::string> devices =
      ProgramIsForWindows() ? std::vector<std::string>{"NUL", "nul"} : std::vector<std::string>{"/dev/null"};
  for (const std::string& device : devices) {
    const ProcessResult result = RunQuadrixProcess({"--frontend=headless", "--keys-file=" + device,
                                                    "--screen-out=" + device, "--png-out=" + device,
                                                    "--log-out=" + device});
    EXPECT_EQ(result.status, 0) << device;
    EXPECT_EQ(result.errors, "") << device;
  }
}

}  // namespace
}  // namespace quadrix::testing

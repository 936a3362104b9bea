// SPDX-License-Identifier: GPL-3.0-or-later
// The file handling the headless outputs rest on, on the system it runs on:
// folders used as they were opened, a file replaced by a rename and put
// back, the locks that tell a running run's temporaries from a killed
// one's, and what a path stands for.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "support/temp_path.h"
#include "system/claimed_entry.h"
#include "system/device_writer.h"
#include "system/file_positions.h"
#include "system/file_replacement.h"
#include "system/folder_lock.h"
#include "system/input_file.h"
#include "system/open_folder.h"
#include "system/path_lookup.h"
#include "system/path_names.h"

namespace quadrix {
namespace {

namespace fs = std::filesystem;

// Exercises the file layer against the real file system, in a folder made anew for each test. The
// tests go from open folders and their entries, through replacing a file by way of a temporary, to
// claims and locks on what a run leaves behind, then path kinds, input files and stream positions.
// Results are mostly errno values, with 0 for success. What the classes did is often checked
// through std::filesystem or a plain stream, independently of the code under test. Scopes matter
// in several tests, since destroying an object is what ends its hold.
std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Write(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

// A fresh folder of this test's own, removed at the end.
class FileHandlingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = testing::OwnTempPath(std::string("file-handling-") +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids are reused, so a folder left by an earlier run could have this very name.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of TearDown.
    fs::remove_all(folder_, ignored);
  }
  std::string Folder() const { return Utf8FromPath(folder_); }
  // What another holder finds: on POSIX any other descriptor; on Windows
  // another thread, since a mutex may be taken again by the thread that
  // holds it.
  template <typename Question>
  static auto AskedElsewhere(Question question) {
#ifdef _WIN32
    // The answer is made before the thread starts, so the question's result type must be
    // default-constructible. The join comes before the return, so the reference captures stay
    // valid.
    decltype(question()) answer{};
    std::thread([&] { answer = question(); }).join();
    return answer;
#else
    return question();
#endif
  }

  fs::path folder_;
};

TEST_F(FileHandlingTest, AnOpenFolderIsTheOneWrittenToWhateverHappensToItsName) {
  fs::create_directory(folder_ / "out");
  OpenFolder out = OpenFolder::AtPath(Utf8FromPath(folder_ / "out"));
  ASSERT_TRUE(out.IsOpen());
  std::error_code refused;
  // The outcome is kept in `refused` instead of thrown, because it differs by system and decides
  // below where the file is looked for.
  fs::rename(folder_ / "out", folder_ / "moved", refused);
#ifdef _WIN32
  // Held without leave to delete: nothing renames it while it is open.
  EXPECT_TRUE(refused) << "renamed a folder held open";
#else
  EXPECT_FALSE(refused) << refused.message();
#endif
  // On POSIX this is a decoy: had the folder been reopened by its name, x.json would land here and
  // not in "moved". On Windows the folder is still there and the call changes nothing.
  fs::create_directories(folder_ / "out");  // a new folder at the old name, where a rename let one
  ASSERT_EQ(out.WriteNewFile("x.json", "{}"), 0);
  const fs::path where = refused ? folder_ / "out" : folder_ / "moved";
  EXPECT_EQ(Contents(where / "x.json"), "{}");
  // A second write to the same name reports EEXIST and leaves the first bytes, so WriteNewFile
  // never stands in for a replacement.
  EXPECT_EQ(out.WriteNewFile("x.json", "again"), EEXIST);
  EXPECT_EQ(Contents(where / "x.json"), "{}");
}

TEST_F(FileHandlingTest, EntriesAreListedKnownMovedAndRemoved) {
  OpenFolder folder = OpenFolder::AtPath(Folder());
  ASSERT_TRUE(folder.IsOpen());
  ASSERT_EQ(folder.WriteNewFile("a.json", "a"), 0);
  ASSERT_EQ(folder.MakePrivateFolder("sub"), 0);
  EXPECT_EQ(folder.MakePrivateFolder("sub"), EEXIST);
  EXPECT_TRUE(folder.OwnedByCurrentUser());
  EXPECT_EQ(folder.WhyGone(), 0);
  EXPECT_EQ(folder.WhyNotWritable(), 0);

  std::set<std::string> names;
  ASSERT_EQ(folder.List([&](const char* name) { names.insert(name); }), 0);
  // An exact comparison: it would fail if the listing also passed on "." or "..".
  EXPECT_EQ(names, (std::set<std::string>{"a.json", "sub"}));
  EXPECT_EQ(folder.KindOf("a.json"), EntryKind::kFile);
  EXPECT_EQ(folder.KindOf("sub"), EntryKind::kFolder);
  EXPECT_EQ(folder.KindOf("none"), EntryKind::kMissing);

  OpenFolder sub = folder.Inside("sub");
  ASSERT_TRUE(sub.IsOpen());
  // Opening a file as a folder gives a closed OpenFolder, not an exception.
  EXPECT_FALSE(folder.Inside("a.json").IsOpen());
  // Moved into the folder inside, over a file of that name.
  ASSERT_EQ(sub.WriteNewFile("b.json", "old"), 0);
  ASSERT_EQ(folder.Move("a.json", sub, "b.json"), 0);
  EXPECT_EQ(Contents(folder_ / "sub" / "b.json"), "a");
  EXPECT_EQ(folder.KindOf("a.json"), EntryKind::kMissing);

  // A folder with something in it stays; an empty one goes once it is closed.
  EXPECT_NE(folder.RemoveFolder("sub"), 0);
  EXPECT_EQ(sub.RemoveFile("b.json"), 0);
  EXPECT_EQ(sub.RemoveFile("b.json"), ENOENT);
  // The handle on "sub" has to go before the folder is removed, as Windows keeps a folder that is
  // held open.
  sub.Close();
  EXPECT_EQ(folder.RemoveFolder("sub"), 0);
  EXPECT_FALSE(fs::exists(folder_ / "sub"));
  // After Close the object can still be called, and reports EBADF.
  EXPECT_EQ(sub.RemoveFile("x"), EBADF);
}

// A replacement made in the folder, written and completed.
std::FILE* Temporary(FileReplacement& replacement, const std::string& bytes) {
  // The counter starts anew in each call, so the first name offered is ".x.json.tmp-1"; a further
  // request would get the next number. The stream is returned still open, or null with nothing
  // written, and the caller has to check it.
  int serial = 0;
  std::FILE* file = replacement.MakeTemporary([&] { return ".x.json.tmp-" + std::to_string(++serial); });
  if (file) std::fputs(bytes.c_str(), file);
  return file;
}

TEST_F(FileHandlingTest, AReplacedFileIsKeptUntilReleasedAndCanBePutBack) {
  Write(folder_ / "x.json", "earlier");
  // These counters live outside the loop, so the second pass does not ask for names the first one
  // used.
  int links = 0, asides = 0;
  const auto link = [&] { return ".x.json.link-" + std::to_string(++links); };
  const auto aside = [&] { return ".x.json.aside-" + std::to_string(++asides); };
  // Undo goes first because it restores the starting state for the second pass: x.json goes
  // "earlier", "undone", "earlier", then "new".
  for (const bool undo : {true, false}) {
    FileReplacement replacement;
    ASSERT_EQ(replacement.Open(Folder(), "x.json"), 0);
    ASSERT_TRUE(replacement.TargetExists());
    EXPECT_EQ(replacement.WhyNotReplaceable(), 0);
    EXPECT_EQ(replacement.WhyFolderNotWritable(), 0);
    // Called while x.json still has its earlier content and before the temporary exists.
    replacement.TakeOverEarlierFile();
    std::FILE* file = Temporary(replacement, undo ? "undone" : "new");
    ASSERT_NE(file, nullptr) << std::strerror(errno);
    EXPECT_TRUE(replacement.MarkInUse());
    EXPECT_TRUE(fs::exists(folder_ / replacement.Temporary()));
    // Writing goes to the temporary alone; the target keeps its old bytes until Commit.
    EXPECT_EQ(Contents(folder_ / "x.json"), "earlier");
    // Takes the stream that MakeTemporary gave; the test does not close it itself afterwards.
    ASSERT_EQ(replacement.Complete(file), 0);
    EXPECT_FALSE(replacement.TemporaryGone());
    ASSERT_EQ(replacement.Commit(link, aside), 0);
    // Let go at once, as the outputs do: Windows renames nothing over a file open.
    replacement.LetGo();
    EXPECT_EQ(Contents(folder_ / "x.json"), undo ? "undone" : "new");
    // Both ways out come after LetGo, so giving up the open file must not lose what is needed to
    // put the earlier one back.
    if (undo) replacement.Undo();
    else replacement.Release();
    EXPECT_EQ(Contents(folder_ / "x.json"), undo ? "earlier" : "new");
  }
  // Nothing else is left: neither the temporaries nor what was kept.
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder_)) names.insert(Utf8FromPath(entry.path().filename()));
  EXPECT_EQ(names, std::set<std::string>{"x.json"});
}

TEST_F(FileHandlingTest, ATemporaryNotCommittedLeavesNothingAndOneRemovedFromOutsideIsNoticed) {
  {
    FileReplacement replacement;
    ASSERT_EQ(replacement.Open(Folder(), "x.json"), 0);
    EXPECT_FALSE(replacement.TargetExists());
    std::FILE* file = Temporary(replacement, "bytes");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(replacement.Complete(file), 0);
    // Removed while this program holds it open (Windows: with leave to).
    fs::remove(folder_ / replacement.Temporary());
#ifndef _WIN32
    // Windows keeps it, pending deletion, until its last handle closes,
    // and wine does not say so.
    EXPECT_TRUE(replacement.TemporaryGone());
#endif
  }
  {
    // The other way to give up: the temporary is never completed, and the destructor has to remove
    // it.
    FileReplacement replacement;
    ASSERT_EQ(replacement.Open(Folder(), "x.json"), 0);
    std::FILE* file = Temporary(replacement, "bytes");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
  }  // destroyed uncommitted
  // Covers both blocks, so the first must not leave or recreate anything either.
  EXPECT_TRUE(fs::is_empty(folder_));
}

TEST_F(FileHandlingTest, AFolderIsNoOutputToReplace) {
  fs::create_directory(folder_ / "x.json");
  FileReplacement replacement;
  // Open succeeds even though the name is a folder; the refusal comes from the separate question
  // below.
  ASSERT_EQ(replacement.Open(Folder(), "x.json"), 0);
  EXPECT_EQ(replacement.WhyNotReplaceable(), EISDIR);
}

#ifdef _WIN32
TEST_F(FileHandlingTest, OnWindowsAFileOpenElsewhereWithoutLeaveToDeleteIsNotReplaced) {
  Write(folder_ / "x.json", "earlier");
  FileReplacement replacement;
  ASSERT_EQ(replacement.Open(Folder(), "x.json"), 0);
  {
    // The C library opens without leave to delete, as most programs do.
    std::ifstream reader(folder_ / "x.json");
    EXPECT_EQ(replacement.WhyNotReplaceable(), EBUSY);
  }
  // Asked again on the same object once the reader is closed: the answer follows the file's
  // present state and is not remembered from before.
  EXPECT_EQ(replacement.WhyNotReplaceable(), 0);
  fs::permissions(folder_ / "x.json", fs::perms::owner_write, fs::perm_options::remove);
  EXPECT_EQ(replacement.WhyNotReplaceable(), EACCES);
  // Write permission is given back before TearDown has to delete the file.
  fs::permissions(folder_ / "x.json", fs::perms::owner_write, fs::perm_options::add);
}
#endif

TEST_F(FileHandlingTest, ATemporaryInUseIsNotClaimedAndALeftOneIsRemoved) {
  OpenFolder folder = OpenFolder::AtPath(Folder());
  FileReplacement replacement;
  ASSERT_EQ(replacement.Open(Folder(), "x.json"), 0);
  std::FILE* file = Temporary(replacement, "bytes");
  ASSERT_NE(file, nullptr);
  // The mark is what makes the claim below fail, although the temporary is already complete.
  ASSERT_TRUE(replacement.MarkInUse());
  ASSERT_EQ(replacement.Complete(file), 0);
  const std::string name = replacement.Temporary();
  EXPECT_FALSE(AskedElsewhere([&] { return ClaimedEntry::Claim(folder, name.c_str(), EntryKind::kFile).IsClaimed(); }));
  // Of the wrong kind: never claimed.
  replacement.LetGo();
  // LetGo has ended the hold but left the file, as a killed run would. The wrong kind is tried
  // first, since a successful claim would take the entry.
  EXPECT_FALSE(ClaimedEntry::Claim(folder, name.c_str(), EntryKind::kFolder).IsClaimed());
  ClaimedEntry left = ClaimedEntry::Claim(folder, name.c_str(), EntryKind::kFile);
  ASSERT_TRUE(left.IsClaimed());
  left.Remove();
  EXPECT_FALSE(fs::exists(folder_ / name));
}

TEST_F(FileHandlingTest, AFolderLockHoldsAgainstOthersAndALeftFolderGoesOnlyWhenEmpty) {
  OpenFolder folder = OpenFolder::AtPath(Folder());
  ASSERT_EQ(folder.MakePrivateFolder("run"), 0);
  {
    OpenFolder run = folder.Inside("run");
    // The lock belongs to `run`, so it lasts until the end of this block.
    ASSERT_EQ(LockFolder(run), FolderLock::kTaken);
    EXPECT_EQ(AskedElsewhere([&] { return LockFolder(OpenFolder::AtPath(Utf8FromPath(folder_ / "run"))); }),
              FolderLock::kHeld);
    // Claiming respects the same lock, which keeps a clean-up from taking the folder of a run
    // still going.
    EXPECT_FALSE(AskedElsewhere([&] { return ClaimedEntry::Claim(folder, "run", EntryKind::kFolder).IsClaimed(); }));
  }  // closed: the lock goes with it
  Write(folder_ / "run" / "other", "x");
  {
    ClaimedEntry left = ClaimedEntry::Claim(folder, "run", EntryKind::kFolder);
    ASSERT_TRUE(left.IsClaimed());
    std::set<std::string> names;
    ASSERT_EQ(left.Folder().List([&](const char* name) { names.insert(name); }), 0);
    EXPECT_EQ(names, std::set<std::string>{"other"});
    // Remove has no result to check; that the folder stayed shows only in the file still being
    // there. The block then ends this claim, so that the folder can be claimed again below.
    left.Remove();
  }
  EXPECT_TRUE(fs::exists(folder_ / "run" / "other"));  // not empty: kept
  ClaimedEntry left = ClaimedEntry::Claim(folder, "run", EntryKind::kFolder);
  ASSERT_TRUE(left.IsClaimed());
  // The claim gives access to the folder itself, so the caller empties it first and Remove then
  // succeeds.
  EXPECT_EQ(left.Folder().RemoveFile("other"), 0);
  left.Remove();
  EXPECT_FALSE(fs::exists(folder_ / "run"));
}

TEST_F(FileHandlingTest, PathsAreKnownForWhatTheyStandFor) {
  Write(folder_ / "x.json", "x");
  EXPECT_EQ(KindOfPath(Utf8FromPath(folder_ / "x.json")), PathKind::kFile);
  EXPECT_EQ(KindOfPath(Folder()), PathKind::kFolder);
  EXPECT_EQ(KindOfPath(Utf8FromPath(folder_ / "none")), PathKind::kMissing);
#ifdef _WIN32
  const std::string device = "NUL";
  EXPECT_EQ(KindOfPath("nul.json"), PathKind::kDevice);
  EXPECT_EQ(KindOfPath("CON"), PathKind::kDevice);
#else
  const std::string device = "/dev/null";
#endif
  EXPECT_EQ(KindOfPath(device), PathKind::kDevice);
  EXPECT_EQ(WhyNotWritable(device), 0);
  // CopyToDevice takes its bytes from a stream, here one without a name that needs no clean-up
  // beyond fclose.
  std::FILE* bytes = UnnamedTemporaryFile();
  ASSERT_NE(bytes, nullptr) << std::strerror(errno);
  std::fputs("to the device", bytes);
  EXPECT_EQ(CopyToDevice(bytes, device), 0);
  std::fclose(bytes);

  EXPECT_EQ(MakeFolder(Utf8FromPath(folder_ / "made")), 0);
  EXPECT_EQ(MakeFolder(Utf8FromPath(folder_ / "made")), EEXIST);
  // Only the last part of a path is made; a missing parent is an error.
  EXPECT_EQ(MakeFolder(Utf8FromPath(folder_ / "no" / "made")), ENOENT);
  // 300 characters exceed the 255 that common file systems allow for one name. The three calls
  // must report it alike.
  const std::string tooLong(300, 'a');
  EXPECT_EQ(MakeFolder(Utf8FromPath(folder_ / tooLong)), ENAMETOOLONG);
  EXPECT_EQ(OpenFolder::AtPath(Folder()).MakePrivateFolder(tooLong.c_str()), ENAMETOOLONG);
  EXPECT_EQ(OpenFolder::AtPath(Folder()).WriteNewFile(tooLong.c_str(), "x"), ENAMETOOLONG);
  // "made" has to exist, as it does from above, for ".." to be resolved through it on POSIX.
  const auto real = RealPath(Utf8FromPath(folder_ / "made" / ".." / "x.json"));
  ASSERT_TRUE(real);
  EXPECT_TRUE(SamePathName(*real, Utf8FromPath(fs::canonical(folder_ / "x.json")))) << *real;
  EXPECT_FALSE(RealPath(Utf8FromPath(folder_ / "none")));
  // A path that is no link comes back unchanged.
  EXPECT_EQ(ResolvedFileLink(Utf8FromPath(folder_ / "x.json")), Utf8FromPath(folder_ / "x.json"));
}

TEST_F(FileHandlingTest, AnInputFileIsReadAgainAndATemporaryHoldsACopy) {
  Write(folder_ / "keys", "abc");
  InputFile input = InputFile::Open(Utf8FromPath(folder_ / "keys"));
  ASSERT_TRUE(input.IsOpen());
  EXPECT_EQ(input.Kind(), PathKind::kFile);
  InputFile copy = InputFile::Temporary();
  ASSERT_TRUE(copy.IsOpen()) << std::strerror(errno);
  char buffer[8];
  // The buffer has room for 8 bytes and the file has 3, so the first read is short and the next
  // gives 0 for the end.
  ASSERT_EQ(input.Read(buffer, sizeof buffer), 3);
  EXPECT_EQ(input.Read(buffer, sizeof buffer), 0);
  ASSERT_TRUE(copy.WriteAll(buffer, 3));
  // Both objects stand at their end here; after Rewind the file and the copy must read the same.
  for (InputFile* file : {&input, &copy}) {
    ASSERT_EQ(file->Rewind(), 0);
    ASSERT_EQ(file->Read(buffer, sizeof buffer), 3);
    EXPECT_EQ(std::string(buffer, 3), "abc");
  }
  EXPECT_EQ(InputFile::Open(Folder()).Kind(), PathKind::kFolder);
  EXPECT_FALSE(InputFile::Open(Utf8FromPath(folder_ / "none")).IsOpen());
  // Relies on errno from the failed Open just above, so no other call may come between.
  EXPECT_EQ(errno, ENOENT);
}

TEST_F(FileHandlingTest, StreamPositionsGoBeyondFourGigabytesAndAReadAtAnOffsetLeavesThePosition) {
  std::FILE* file = UnnamedTemporaryFile();
  ASSERT_NE(file, nullptr);
  std::fputs("0123456789", file);
  // Puts the ten bytes into the file itself, so that they are not just in the stream's buffer when
  // read at an offset.
  ASSERT_EQ(std::fflush(file), 0);
  EXPECT_EQ(SeekStream(file, 4, SEEK_SET), 4);
  char bytes[3];
  ASSERT_EQ(ReadStreamAt(file, 7, bytes, sizeof bytes), 3);
  EXPECT_EQ(std::string(bytes, 3), "789");
  // Offset 10 is the end of the ten bytes: 0, not an error.
  EXPECT_EQ(ReadStreamAt(file, 10, bytes, sizeof bytes), 0);
  // A move by 0 tells the position: still 4 after the reads at 7 and 10, and fgetc confirms it
  // with '4'.
  EXPECT_EQ(SeekStream(file, 0, SEEK_CUR), 4);
  EXPECT_EQ(std::fgetc(file), '4');
  // 5 × 2^30 = 5368709120, above 2^32 = 4294967296, so an offset cut to 32 bits would come back as
  // 1073741824. Seeking past the end writes nothing.
  const std::int64_t far = std::int64_t{5} << 30;
  EXPECT_EQ(SeekStream(file, far, SEEK_SET), far);
  std::fclose(file);
}

}  // namespace
}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
// Putting a headless run's outputs in place: all or nothing, the trace
// directory replaced as a whole, and the key file's size limit with the
// final newline it ignores.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "frontends/common/pending_output.h"
#include "frontends/headless/key_file.h"
#include "frontends/headless/trace_directory.h"
#include "support/temp_path.h"
#include "support/folder_contents.h"

namespace quadrix {
namespace {

namespace fs = std::filesystem;
using testing::Contents;
using testing::ReadFile;

// Checks that CommitAll either puts every output of a run in place or leaves the folder as it was,
// and that a key file's size limit disregards one newline at its end. The commit tests work on
// real files in a temporary folder, which they snapshot with Contents before the outputs are made
// and compare once the outputs are destroyed. A step that fails only in Commit, placed last in the
// list, forces the steps before it to be undone. CommitAll gets raw pointers, so the tests keep
// ownership of each step throughout.
class Folder {
 public:
  explicit Folder(const char* name) : path_(testing::OwnTempPath(name)) {
    // A run that ended early may have left files here, and they would show up in the snapshots.
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~Folder() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }
  std::string operator/(const char* name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

// A step that cannot be put in place, after the others have been.
class FailingStep : public CommitStep {
 public:
  // An empty string means success, so the failure arises only in Commit, when the steps before
  // this one have already changed the folder.
  std::string Check() override { return ""; }
  std::string Commit() override { return "this step fails"; }
  void Undo() override {}
  void Release() override {}
};

// Returns an output that is finished but not yet committed. If Create reports an error instead,
// std::get throws and the test fails there.
std::unique_ptr<PendingOutput> Written(const std::string& path, std::string_view bytes) {
  auto created = PendingOutput::Create(path);
  auto output = std::move(std::get<std::unique_ptr<PendingOutput>>(created));
  output->Write(bytes);
  EXPECT_EQ(output->Finish(), "");
  return output;
}

TEST(HeadlessCommitTest, ALaterFailurePutsTheEarlierFilesBack) {
  const Folder folder("quadrix-commit-test");
  std::ofstream(folder / "screen.json") << "earlier screen";
  const auto before = Contents(folder.path());
  {
    // The inner scope destroys both outputs before the folder is compared, so whatever their
    // destructors remove or leave behind counts in the result.
    auto screen = Written(folder / "screen.json", "new screen");
    auto png = Written(folder / "new.png", "new picture");  // nothing there before
    FailingStep failing;
    EXPECT_EQ(CommitAll({screen.get(), png.get(), &failing}), "this step fails");
  }
  EXPECT_EQ(Contents(folder.path()), before);  // no new file, no temporary, no kept link

  {
    auto screen = Written(folder / "screen.json", "new screen");
    auto png = Written(folder / "new.png", "new picture");
    EXPECT_EQ(CommitAll({screen.get(), png.get()}), "");
  }
  EXPECT_EQ(Contents(folder.path()),
            (std::map<std::string, std::string>{{"new.png", "new picture"}, {"screen.json", "new screen"}}));
}

TEST(HeadlessCommitTest, ATraceReplacesTheEarlierTraceAsAWholeOrNotAtAll) {
  const Folder folder("quadrix-trace-commit-test");
  fs::create_directory(folder.path() / "trace");
  for (const char* name : {"000001.json", "000001.png", "000002.json", "000002.png", "000003.json", "000003.png"}) {
    std::ofstream(folder.path() / "trace" / name) << "earlier " << name;
  }
  const auto before = Contents(folder.path());
  const auto traceOfTwo = [&] {
    auto created = TraceDirectory::Create(folder / "trace");
    auto trace = std::move(std::get<std::unique_ptr<TraceDirectory>>(created));
    // With nullptr as the second argument a step writes only its .json file, which is why the
    // expected contents list no .png.
    EXPECT_EQ(trace->Write("first", nullptr), "");
    EXPECT_EQ(trace->Write("second", nullptr), "");
    return trace;
  };
  {
    auto trace = traceOfTwo();
    FailingStep failing;
    EXPECT_EQ(CommitAll({trace.get(), &failing}), "this step fails");
  }
  EXPECT_EQ(Contents(folder.path()), before);
  {
    auto trace = traceOfTwo();
    EXPECT_EQ(CommitAll({trace.get()}), "");
  }
  // Six earlier files give way to two: 000003.json and the three pictures must be gone, which a
  // file by file overwrite would not achieve.
  EXPECT_EQ(Contents(folder.path()), (std::map<std::string, std::string>{
                                         {"trace", ""}, {"trace/000001.json", "first"}, {"trace/000002.json", "second"}}));
}

TEST(HeadlessCommitTest, AKeyFileOf16MiBMayEndInANewline) {
  const Folder folder("quadrix-key-file-limit-test");
  const std::string full(kKeyFileLimit, ' ');
  // The file is already full before the tail is added. One "\n" or "\r\n" is disregarded, but a
  // space counts as content, and of "\n\n" one newline remains as a byte over the limit.
  const struct {
    std::string tail;
    bool accepted;
  } kCases[] = {{"\n", true}, {"\r\n", true}, {" ", false}, {"\n\n", false}};
  std::ofstream(folder / "keys.txt", std::ios::binary) << full;
  for (const auto& c : kCases) {
    // Cuts off the tail that the previous case appended, so each case starts from exactly
    // kKeyFileLimit bytes.
    fs::resize_file(folder / "keys.txt", kKeyFileLimit);
    std::ofstream(folder / "keys.txt", std::ios::binary | std::ios::app) << c.tail;
    const auto opened = KeyFile::Open(folder / "keys.txt");
    EXPECT_EQ(std::holds_alternative<std::unique_ptr<KeyFile>>(opened), c.accepted) << ::testing::PrintToString(c.tail);
  }
}

}  // namespace
}  // namespace quadrix

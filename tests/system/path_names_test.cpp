// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/path_names.h"

#include <gtest/gtest.h>

namespace quadrix {
namespace {

// Checks path handling as text, with no file touched. Splitting takes its rules as an argument, so
// both systems' cases run on either host; comparing names follows the host's own rules, so those
// expectations are chosen at compile time.
TEST(PathNamesTest, SplitsTheFolderFromTheNameByEachSystemsRules) {
  struct Case {
    std::string_view path;
    PathRules rules;
    FolderAndName expected;
  };
  // Trailing and doubled separators disappear, but a root keeps its own: "/x" gives "/", and
  // "C:\x" gives "C:\". "C:x" keeps the bare "C:", which on Windows means the drive's current
  // folder and not its root.
  const Case kCases[] = {
      {"x.json", PathRules::kPosix, {"", "x.json"}},
      {"out/x.json", PathRules::kPosix, {"out", "x.json"}},
      {"out//x.json", PathRules::kPosix, {"out", "x.json"}},
      {"/x", PathRules::kPosix, {"/", "x"}},
      {"/a/b/", PathRules::kPosix, {"/a", "b"}},
      {"out\\x.json", PathRules::kPosix, {"", "out\\x.json"}},  // a backslash is part of a POSIX name
      {"/", PathRules::kPosix, {"/", ""}},
      {"", PathRules::kPosix, {"", ""}},
      {"out\\x.json", PathRules::kWindows, {"out", "x.json"}},
      {"out/x.json", PathRules::kWindows, {"out", "x.json"}},
      {"C:x", PathRules::kWindows, {"C:", "x"}},
      {"C:\\x", PathRules::kWindows, {"C:\\", "x"}},
      {"c:\\Users\\Jörg\\Plots\\", PathRules::kWindows, {"c:\\Users\\Jörg", "Plots"}},
      {"\\\\server\\share\\x.png", PathRules::kWindows, {"\\\\server\\share", "x.png"}},
      {"NUL", PathRules::kWindows, {"", "NUL"}},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(SplitFolderAndName(c.path, c.rules), c.expected) << c.path;
  }
}

TEST(PathNamesTest, UnicodeNamesSurviveTheTripThroughTheSystemsPathType) {
  const std::string name = "Kurve für Jörg – ∫.json";
  EXPECT_EQ(Utf8FromPath(PathFromUtf8(name)), name);
  // Taking the last part with filename() must not disturb the encoding either.
  EXPECT_EQ(Utf8FromPath(PathFromUtf8(name).filename()), name);
}

TEST(PathNamesTest, ComparesNamesAsTheFileSystemDoes) {
  EXPECT_TRUE(SamePathName("/tmp/out/a.json", "/tmp/out/a.json"));
  EXPECT_TRUE(PathInside("/tmp/trace/000001.json", "/tmp/trace"));
  EXPECT_TRUE(PathInside("/tmp/trace/000001.json", "/tmp/trace/"));
  // A common prefix is not enough: "/tmp/traces" starts with "/tmp/trace" but is another folder.
  EXPECT_FALSE(PathInside("/tmp/traces/000001.json", "/tmp/trace"));
  // A folder does not count as inside itself.
  EXPECT_FALSE(PathInside("/tmp/trace", "/tmp/trace"));
  if constexpr (kHostPathRules == PathRules::kWindows) {
    EXPECT_TRUE(SamePathName("C:\\out\\A.json", "c:/OUT/a.json"));
    // Case is ignored beyond ASCII too: Ä matches ä.
    EXPECT_TRUE(SamePathName("C:\\Ärger.json", "C:\\ärger.JSON"));
    EXPECT_TRUE(PathInside("C:\\Trace\\000001.json", "c:\\trace"));
  } else {
    EXPECT_FALSE(SamePathName("/tmp/out/A.json", "/tmp/out/a.json"));
    EXPECT_FALSE(PathInside("/tmp/Trace/000001.json", "/tmp/trace"));
  }
}

}  // namespace
}  // namespace quadrix

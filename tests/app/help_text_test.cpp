// SPDX-License-Identifier: GPL-3.0-or-later
// --help in German and English: one list, the same options in both
// languages entry by entry, every option of the command line explained.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "app/command_line.h"
#include "app/usage_text.h"

namespace quadrix {
namespace {

// The options a text names: "--video-out=DATEI" counts as "--video-out".
std::set<std::string> OptionsNamedIn(std::string_view text) {
  std::set<std::string> names;
  for (std::size_t at = 0; (at = text.find("--", at)) != std::string_view::npos;) {
    std::size_t end = at + 2;
    while (end < text.size() && ((text[end] >= 'a' && text[end] <= 'z') || text[end] == '-')) ++end;
    if (end > at + 2) names.emplace(text.substr(at, end - at));
    at = end;
  }
  if (text.find("{Wait:") != std::string_view::npos) names.insert("{Wait:");
  return names;
}

TEST(HelpTextTest, EachEntryNamesTheSameOptionsInBothLanguages) {
  for (const HelpEntry& entry : HelpEntries()) {
    EXPECT_EQ(OptionsNamedIn(entry.german), OptionsNamedIn(entry.english)) << entry.german;
    // Lines and paragraphs line up, so the two helps read the same way.
    EXPECT_EQ(std::count(entry.german.begin(), entry.german.end(), '\n'),
              std::count(entry.english.begin(), entry.english.end(), '\n'))
        << entry.english;
    if (!entry.option.empty()) {
      EXPECT_TRUE(OptionsNamedIn(entry.german).contains(std::string(entry.option))) << entry.option;
    }
  }
}

TEST(HelpTextTest, EveryOptionHasItsOwnEntry) {
  std::set<std::string_view> explained;
  for (const HelpEntry& entry : HelpEntries()) explained.insert(entry.option);
  for (const std::string_view option : OptionNames()) {
    // --help, --version and --trace-png are explained within the call and --trace-dir.
    if (option == "--help" || option == "--version" || option == "--trace-png") continue;
    EXPECT_TRUE(explained.contains(option)) << option;
  }
  for (const HelpLanguage language : {HelpLanguage::kGerman, HelpLanguage::kEnglish}) {
    const std::set<std::string> named = OptionsNamedIn(UsageText(language));
    for (const std::string_view option : OptionNames()) EXPECT_TRUE(named.contains(std::string(option))) << option;
    EXPECT_TRUE(named.contains("{Wait:"));
  }
}

TEST(HelpTextTest, FitsAWideTerminalAndEndsInANewline) {
  for (const HelpLanguage language : {HelpLanguage::kGerman, HelpLanguage::kEnglish}) {
    const std::string help = UsageText(language);
    ASSERT_FALSE(help.empty());
    EXPECT_EQ(help.back(), '\n');
    for (std::size_t start = 0, end; (end = help.find('\n', start)) != std::string::npos; start = end + 1) {
      EXPECT_LE(end - start, 110u) << help.substr(start, end - start);
    }
  }
}

}  // namespace
}  // namespace quadrix

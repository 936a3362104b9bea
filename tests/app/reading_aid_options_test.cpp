// SPDX-License-Identifier: GPL-3.0-or-later
// The command line's English: --reading-aid=en for the terminal, and the
// help in English where the locale's messages are English.

#include <gtest/gtest.h>

#include "app/command_line.h"
#include "app/usage_text.h"

namespace quadrix {
namespace {

// Checks how English is chosen in two places: by the option --reading-aid=en, through the parser,
// and by three locale values, through PrefersEnglish. The locale values are passed as plain
// arguments, so the outcome does not depend on the environment the tests run in.
ParsedCommandLine Parse(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "quadrix");
  return ParseCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

TEST(ReadingAidOptionsTest, ReadingAidIsForTheTerminalInEnglishOnly) {
  // Without --frontend the option is accepted too; only a front-end named as something other than
  // the terminal is refused below.
  EXPECT_TRUE(std::get<Options>(Parse({"--reading-aid=en"})).readingAidEnglish);
  EXPECT_TRUE(std::get<Options>(Parse({"--frontend=terminal", "--reading-aid=en"})).readingAidEnglish);
  EXPECT_FALSE(std::get<Options>(Parse({"--frontend=terminal"})).readingAidEnglish);
  const struct {
    std::vector<const char*> arguments;
    const char* named;
  } kBad[] = {
      {{"--reading-aid=fr"}, "fr"},
      {{"--reading-aid="}, "--reading-aid"},
      {{"--frontend=headless", "--reading-aid=en"}, "nur im Terminal"},
      {{"--frontend=sdl", "--reading-aid=en"}, "nur im Terminal"},
  };
  for (const auto& c : kBad) {
    const auto parsed = Parse(c.arguments);
    // Stops the test here if the parse succeeded, because std::get below would throw on the wrong
    // alternative.
    ASSERT_TRUE(std::holds_alternative<UsageError>(parsed)) << c.named;
    EXPECT_NE(std::get<UsageError>(parsed).message.find(c.named), std::string::npos)
        << std::get<UsageError>(parsed).message;
  }
}

TEST(ReadingAidOptionsTest, TheFirstSetLocaleVariableDecidesTheHelpsLanguage) {
  // The order is lcAll, lcMessages, lang, and the first that is neither null nor empty decides
  // alone. With "C", null and "en_US" the answer is false: "C" is set and not English, so "en_US"
  // is not looked at.
  const struct {
    const char *lcAll, *lcMessages, *lang;
    bool english;
  } kCases[] = {
      {nullptr, nullptr, "en_GB.UTF-8", true},
      {nullptr, nullptr, "de_DE.UTF-8", false},
      {nullptr, nullptr, nullptr, false},
      {"", "", "en_US", true},             // empty ones do not count
      {"de_DE.UTF-8", nullptr, "en_US", false},
      {nullptr, "en_US.UTF-8", "de_DE", true},
      {"C", nullptr, "en_US", false},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(PrefersEnglish(c.lcAll, c.lcMessages, c.lang), c.english)
        << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " " << (c.lang ? c.lang : "-");
  }
}

}  // namespace
}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
// Reading numbers: the accepted form and what is turned away.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "shell/console_helpers.h"
#include "shell/parse_real.h"

namespace quadrix {
namespace {

struct AcceptedCase {
  const char* line;
  Real80 value;
};

const AcceptedCase kAccepted[] = {
    {"5", 5.0L},
    {"-3.25", -3.25L},
    {"+7", 7.0L},
    {".5", 0.5L},
    {"5.", 5.0L},
    {".", 0.0L},
    {"-.", -0.0L},
    {"1,5", 1.5L},             // the decimal comma stands for the point
    {"-,5", -0.5L},
    {"2,5e-1", 0.25L},
    {",", 0.0L},
    {"1e3", 1000.0L},
    {"1E-2", 0.01L},
    {"2.5e+1", 25.0L},
    {"  \t 42", 42.0L},        // blanks and control characters before it are skipped
    {"3 4", 3.0L},             // two numbers on a line: the first
    {"12 abc", 12.0L},         // the rest of the line is dropped
    {"0.1", 0.1L},             // rounded to the nearest Real80
    {"1754", 1754.0L},
    {"1e4931", 1e4931L},
    {"1e-4998", 0.0L},         // underflows quietly to zero
    {"00000000000000000000000000000000000000000000000000000000000000001", 0.0L},  // only 64 characters count
};

TEST(ParseRealLineTest, AcceptsTheNumberForms) {
  for (const AcceptedCase& c : kAccepted) {
    const ParsedLine parsed = ParseRealLine(c.line);
    ASSERT_EQ(parsed.outcome, ParseOutcome::kNumber) << c.line;
    EXPECT_EQ(parsed.value, c.value) << c.line;
    EXPECT_EQ(SignBit(parsed.value), SignBit(c.value)) << c.line;
  }
}

TEST(ParseRealLineTest, TellsAnEmptyLineFromANumber) {
  EXPECT_EQ(ParseRealLine("").outcome, ParseOutcome::kEmpty);
  EXPECT_EQ(ParseRealLine("   ").outcome, ParseOutcome::kEmpty);
}

TEST(ParseRealLineTest, RejectsWhatIsNoNumber) {
  const char* const kRejected[] = {
      "abc",       // letters
      "1,000.5",   // one decimal separator only, comma or point
      "1.5,",
      "1,,5",
      "-",         // a sign alone
      "+",
      "1e",        // an exponent without digits
      "1e+",
      "e5",
      "1e4999",    // exponent out of range
      "1e-5000",
      "1.2e4932",  // beyond Real80
      "12x",
      "--1",
      "1.2.3",
      "0x10",
  };
  for (const char* line : kRejected) EXPECT_EQ(ParseRealLine(line).outcome, ParseOutcome::kRejected) << line;
}

}  // namespace
}  // namespace quadrix

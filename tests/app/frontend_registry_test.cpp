// SPDX-License-Identifier: GPL-3.0-or-later
// The front-ends' table: --frontend= takes each name in it, and the command
// line's messages name them all.

#include "app/frontend_registry.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace quadrix {
namespace {

// Runs argument lists through the command line's parser and holds the result against the table of
// front-ends. Parse puts the program's name in front, as argv has it, and Refusal takes the
// message out of a failed parse. One test goes from each table entry to its choice and back to the
// entry, the other looks for the list of names in the messages.
ParsedCommandLine Parse(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "quadrix");
  return ParseCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

// An accepted command line gives "", in which no name list can be found, so a wrongly accepted
// option fails the test too.
std::string Refusal(std::vector<const char*> arguments) {
  const ParsedCommandLine parsed = Parse(std::move(arguments));
  return std::holds_alternative<UsageError>(parsed) ? std::get<UsageError>(parsed).message : "";
}

TEST(FrontendRegistryTest, EachFrontEndIsChosenByItsName) {
  std::set<FrontendChoice> choices;
  for (const FrontendEntry& entry : Frontends()) {
    const std::string option = "--frontend=" + std::string(entry.name);
    const ParsedCommandLine parsed = Parse({option.c_str()});
    ASSERT_TRUE(std::holds_alternative<Options>(parsed)) << option;
    EXPECT_EQ(std::get<Options>(parsed).frontend, entry.choice) << option;
    // Addresses are compared: the lookup must return the table's own entry, not an equal copy.
    EXPECT_EQ(FrontendCalled(entry.name), &entry);
    EXPECT_TRUE(choices.insert(entry.choice).second) << option;
    EXPECT_NE(entry.choice, FrontendChoice::kAuto) << option;
  }
  EXPECT_EQ(FrontendCalled("auto"), nullptr);  // the choice among them, not one of them
}

TEST(FrontendRegistryTest, TheCommandLineNamesEveryFrontEnd) {
  const std::string names = "(" + FrontendNames() + ")";
  EXPECT_EQ(names, "(auto, sdl, terminal oder headless)");
  EXPECT_NE(Refusal({"--frontend=window"}).find(names), std::string::npos);
  EXPECT_NE(Refusal({"--frontend"}).find(names), std::string::npos);
  EXPECT_NE(Refusal({"--frontend="}).find(names), std::string::npos);
}

}  // namespace
}  // namespace quadrix

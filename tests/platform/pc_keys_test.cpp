// SPDX-License-Identifier: GPL-3.0-or-later
// The key table: each key, name and terminal sequence once, so that every
// reader of the table finds one answer.

#include "platform/pc_keys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace quadrix {
namespace {

TEST(PcKeysTest, NamesKeysAndSequencesAreEachOnce) {
  std::set<std::string_view> names, browserKeys, sdlNames, sequences;
  std::set<std::string> keys;
  for (const NamedPcKey& named : kNamedPcKeys) {
    SCOPED_TRACE(std::string(named.name));
    EXPECT_TRUE(names.insert(named.name).second);
    EXPECT_TRUE(keys.insert(named.key.ToString()).second);
    EXPECT_EQ(NamedKeyCalled(named.name), &named);
    EXPECT_EQ(NamedKeyOf(named.key), &named);
    if (!named.browser.empty()) {
      EXPECT_TRUE(browserKeys.insert(named.browser).second);
    }
    for (const std::string_view sdl : {named.sdl, named.sdlKeypad}) {
      if (!sdl.empty()) {
        EXPECT_TRUE(sdlNames.insert(sdl).second) << sdl;
      }
    }
    for (const std::string_view sequence : named.terminal) {
      if (sequence.empty()) continue;
      EXPECT_TRUE(sequence.starts_with('\x1b'));
      EXPECT_TRUE(sequences.insert(sequence).second);
    }
  }
  EXPECT_EQ(NamedKeyCalled("Shift-Tab")->key, PcKey::Extended(15));
  EXPECT_EQ(NamedKeyCalled("enter"), nullptr);  // names are case-sensitive
  EXPECT_EQ(NamedKeyOf(PcKey::Extended(2)), nullptr);
}

}  // namespace
}  // namespace quadrix

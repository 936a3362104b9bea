// SPDX-License-Identifier: GPL-3.0-or-later
// A script of each topic, its screen at the end as the headless front-end
// writes it: the screen state as JSON and the picture as PNG. With
// QUADRIX_TOPIC_OUTPUTS naming a folder the bytes are written there, as
// NAME.json and NAME.png, so that builds can be compared byte for byte
// (scripts/windows.sh compares the Linux program's with the Windows
// program's under wine; the contract tests do the same through the
// programs' own --screen-out and --png-out).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "frontends/headless/screen_state.h"
#include "render/screen_picture.h"
#include "support/session.h"
#include "support/topic_scripts.h"

namespace quadrix::testing {
namespace {

TEST(TopicOutputsTest, EachTopicsLastScreenAsJsonAndPng) {
  const char* folder = std::getenv("QUADRIX_TOPIC_OUTPUTS");
  for (const TopicScript& script : kTopicScripts) {
    SCOPED_TRACE(script.name);
    Session s;
    s.Run(script.keys);
    const std::string json = ScreenStateJson(s.pc(), RunOutcome{}, s.ElapsedMs());
    std::string png;
    ASSERT_EQ(EncodeScreenPng(s.pc(), png), "");
    EXPECT_EQ(json.front(), '{');
    EXPECT_EQ(png.substr(1, 3), "PNG");
    if (!folder || !*folder) continue;
    for (const auto& [extension, bytes] : {std::pair{".json", &json}, {".png", &png}}) {
      std::ofstream file(std::filesystem::path(folder) / (std::string(script.name) + extension), std::ios::binary);
      file << *bytes;
      ASSERT_TRUE(file.good());
    }
  }
}

}  // namespace
}  // namespace quadrix::testing

// SPDX-License-Identifier: GPL-3.0-or-later
// The English reading aid has a translation for every German text the
// program shows: every key script of the browser build's tests and of
// english_texts_scripts.tsv runs headless, and at every key read, every
// pause (the title screens) and at the end each piece of text on the screen,
// drawn on the picture or in the picture's description, must translate. A
// failure lists the missing texts as lines for src/topics/texts_en.tsv.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <variant>

#include "frontends/common/driver_directory.h"
#include "frontends/common/english_texts.h"
#include "frontends/common/picture_description.h"
#include "frontends/common/run_program.h"
#include "frontends/common/screen_reading.h"
#include "frontends/headless/headless_host.h"
#include "frontends/headless/key_script.h"
#include "platform/pc.h"
#include "program/program.h"

namespace quadrix {
namespace {

// name → script, from a file of "name<TAB>script" lines.
std::vector<std::pair<std::string, std::string>> ReadScripts(const std::string& file) {
  std::vector<std::pair<std::string, std::string>> scripts;
  std::ifstream in(file);
  EXPECT_TRUE(in) << "cannot read " << file;
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t tab = line.find('\t');
    if (line.empty() || line[0] == '#' || tab == std::string::npos) continue;
    scripts.emplace_back(line.substr(0, tab), line.substr(tab + 1));
  }
  return scripts;
}

void Gather(const Program& program, std::set<std::string>& segments) {
  const Pc& pc = program.pc;
  if (pc.graphics.IsOpen()) {
    for (const std::string& line : GraphicsReading(pc.graphics, DescribePicture(program))) {
      for (std::string& segment : SplitSegments(line)) segments.insert(std::move(segment));
    }
    return;
  }
  for (int row = 1; row <= TextConsole::kRows; ++row) {
    for (std::string& segment : RowSegments(pc.text, row)) segments.insert(std::move(segment));
  }
}

// Gathers the screen at every pause of the program as well: the title
// screens wait for no key read.
class GatherAtPauses : public ClockObserver {
 public:
  explicit GatherAtPauses(std::function<void()> gather) : gather_(std::move(gather)) {}
  void ClockRuns(std::int64_t, std::int64_t) override { gather_(); }
  void SpeakerSet(int) override {}

 private:
  std::function<void()> gather_;
};

TEST(EnglishTextsCompleteTest, EveryTextOfEveryKeyScriptHasATranslation) {
  const std::string source = QUADRIX_TEST_SOURCE_DIR;
  auto scripts = ReadScripts(source + "/tests/frontends/web/key_scripts.tsv");
  for (auto& more : ReadScripts(source + "/tests/session/english_texts_scripts.tsv")) scripts.push_back(std::move(more));
  ASSERT_GT(scripts.size(), 10u);

  const DriverDirectory drivers({"DRV"});
  const DriverDirectory noDrivers({"no-such-directory"});
  const EnglishTexts& english = EnglishTexts::BuiltIn();
  std::set<std::string> missing;  // masked
  for (const auto& [name, script] : scripts) {
    const auto parsed = ParseKeyScript(script);
    ASSERT_TRUE(std::holds_alternative<KeyCodes>(parsed)) << name;
    HeadlessHost host(std::get<KeyCodes>(parsed));
    Pc pc(host, name == "nodrv" ? noDrivers : drivers);
    Program program(pc);
    std::set<std::string> segments;
    host.SetBeforeKeyRead([&] { Gather(program, segments); });
    GatherAtPauses pauses([&] { Gather(program, segments); });
    host.AddClockObserver(&pauses);
    RunProgram(program);
    Gather(program, segments);
    for (const std::string& segment : segments) {
      if (!english.Translate(segment)) missing.insert(EnglishTexts::Mask(segment, nullptr));
    }
  }
  std::ostringstream lines;
  for (const std::string& text : missing) lines << text << "\t\n";
  EXPECT_TRUE(missing.empty()) << missing.size() << " texts without translation:\n" << lines.str();
}

}  // namespace
}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
// What a user is told: the one-line messages of a wrong start, and the keys
// the help text teaches.

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/command_line.h"
#include "app/usage_text.h"
#include "support/temp_path.h"

namespace quadrix {
namespace {

// Runs the whole application inside the test process and compares what it writes to std::cerr, and
// its exit status, with the German wording expected. RunCapturingErrors lends std::cerr a string
// buffer for one call and returns both results as an Outcome. Two tests use it on refused and
// accepted starts, with folders of their own in the temporary directory; the third reads the help
// text directly.
struct Outcome {
  int status;
  std::string error;
};

Outcome RunCapturingErrors(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "quadrix");
  std::vector<const char*> argv;
  // The pointers lead into the strings of arguments, so they are taken only after the program's
  // name is inserted, which may move those strings.
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  std::ostringstream captured;
  std::streambuf* const saved = std::cerr.rdbuf(captured.rdbuf());
  const int status = RunApplication(static_cast<int>(argv.size()), argv.data());
  // The buffer belongs to captured, which ends with this function, so std::cerr gets its own back
  // before returning.
  std::cerr.rdbuf(saved);
  return {status, captured.str()};
}

TEST(MessagesTest, SaysWhatIsWrongInOneGermanLine) {
  const std::filesystem::path missingParent = testing::OwnTempPath("quadrix-messages-test-missing");
  // A folder left by an earlier run would let the trace directory be made, and the last case would
  // no longer fail.
  std::filesystem::remove_all(missingParent);
  const std::string trace = (missingParent / "trace").string();
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } kCases[] = {
      {{"--frontend"}, "quadrix: bei --frontend fehlt der Wert (auto, sdl, terminal oder headless)\n"},
      {{"--frontend="}, "quadrix: bei --frontend fehlt der Wert (auto, sdl, terminal oder headless)\n"},
      {{"--graphics"}, "quadrix: bei --graphics fehlt der Wert (kitty, sixel oder symbols)\n"},
      {{"--frontend=headless", "--png-out"}, "quadrix: bei --png-out fehlt der Wert (--png-out=DATEI)\n"},
      {{"--frontend=headless", "--trace-dir"}, "quadrix: bei --trace-dir fehlt der Wert (--trace-dir=VERZEICHNIS)\n"},
      {{"--frontend=fenster"}, "quadrix: unbekannte Oberfläche in --frontend=fenster (auto, sdl, terminal oder headless)\n"},
      {{"--frobnicate"}, "quadrix: unbekannte Option --frobnicate (siehe --help)\n"},
      // Only the last folder of a trace directory is made.
      {{"--frontend=headless", "--keys=0", "--trace-dir=" + trace},
       "quadrix: das Verzeichnis " + trace + " kann nicht angelegt werden: nicht vorhanden\n"},
  };
  for (const auto& c : kCases) {
    const Outcome outcome = RunCapturingErrors(c.arguments);
    EXPECT_EQ(outcome.error, c.message);
    EXPECT_EQ(outcome.status, 2) << c.message;
  }
  // The refused run must not have made the parent on its way to the error.
  EXPECT_FALSE(std::filesystem::exists(missingParent));
}

TEST(MessagesTest, TraceDirectoryMayExistOrBeMadeAsTheLastFolder) {
  const std::filesystem::path parent = testing::OwnTempPath("quadrix-messages-test-trace");
  std::filesystem::remove_all(parent);
  std::filesystem::create_directories(parent);
  const std::string trace = "--trace-dir=" + (parent / "new").string();
  // By the keys the help teaches, the space leaves a picture and 0 ends the program from the main
  // menu, so the script runs to a regular end.
  EXPECT_EQ(RunCapturingErrors({"--frontend=headless", "--keys= 0", trace}).status, 0);
  // The directory now holds the first run's trace files as well, and these must not get it
  // refused.
  EXPECT_EQ(RunCapturingErrors({"--frontend=headless", "--keys= 0", trace}).status, 0);  // now it exists
  EXPECT_TRUE(std::filesystem::exists(parent / "new" / "000001.json"));
  std::filesystem::remove_all(parent);
}

TEST(MessagesTest, HelpTeachesTheKeysTheFrontEndsAndTheExitStatus) {
  // No language is passed, so this also holds the default to German.
  const std::string help = UsageText();
  // Each text includes its line break, and the key lines their indent and column spacing, so a
  // changed layout fails as well as a changed word.
  const char* const kLines[] = {
      "  1 … 9                im Hauptmenü das Thema wählen; 0 oder Esc beendet das Programm\n",
      "  SPACE                verlässt ein Bild und führt zurück\n",
      "  Q oder Esc           beendet die Animation\n",
      "  Alt+Enter            Fenster: Vollbild ein und aus\n",
      "  Strg+F5              Fenster: Bildschirmfoto quadrix-NNNN.png ins aktuelle Verzeichnis\n",
      "Oberflächen: sdl (Fenster, Ton), terminal (Text und Grafik im Terminal), headless (Skripte).\n",
      "Rückgabewert: 0 am Ende, 1 wenn die Grafik nicht geöffnet werden kann,\n",
  };
  for (const char* line : kLines) EXPECT_NE(help.find(line), std::string::npos) << line;
}

}  // namespace
}  // namespace quadrix

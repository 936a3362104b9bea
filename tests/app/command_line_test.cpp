// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: options, their errors, and the headless run's outputs.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/application.h"
#include "app/command_line.h"
#include "support/temp_path.h"

namespace quadrix {
namespace {

// Checks the command line at two levels: Parse turns an argument list into one of the alternatives
// Options, ShowHelp, ShowVersion or UsageError, while RunQuadrix takes the same kind of list
// through the whole application and yields its exit status. The bad-option test sends each list
// through both, so the error text and the status 2 are tied together. The later tests run headless
// with scripted keys and judge the run by its status and by the files it leaves in temporary
// paths.
ParsedCommandLine Parse(std::vector<const char*> arguments) {
  // The program name has to fill argv[0], as in a real start. The vector is the function's own
  // copy, so a caller can pass the same list again without finding "quadrix" in it.
  arguments.insert(arguments.begin(), "quadrix");
  return ParseCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

// Runs in the test's own process, and the outputs are read once it has returned. The vector holds
// bare pointers, so an argument built at run time must be kept in a named string until then.
int RunQuadrix(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "quadrix");
  return RunApplication(static_cast<int>(arguments.size()), arguments.data());
}

// Binary mode keeps PNG bytes and line ends unchanged. A file that cannot be opened gives an empty
// string, so a missing output shows up as a failed expectation in the caller.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(CommandLineTest, ReadsTheOptions) {
  const auto parsed = Parse({"--frontend=headless", "--mute", "--keys= 3", "--screen-out=s.json", "--png-out=p.png",
                             "--log-out=l.txt", "--trace-dir=t", "--trace-png"});
  // Stops the test here on a usage error; std::get below would otherwise throw instead of
  // reporting a failed check.
  ASSERT_TRUE(std::holds_alternative<Options>(parsed));
  const Options& options = std::get<Options>(parsed);
  EXPECT_EQ(options.frontend, FrontendChoice::kHeadless);
  EXPECT_TRUE(options.mute);
  EXPECT_EQ(options.headless.keys, " 3");
  EXPECT_EQ(options.headless.outputs, (OutputPaths{{"--screen-out", "s.json"}, {"--png-out", "p.png"},
                                                   {"--log-out", "l.txt"}, {"--trace-dir", "t"}}));
  EXPECT_TRUE(options.headless.tracePng);
  EXPECT_TRUE(std::holds_alternative<ShowHelp>(Parse({"--help"})));
  EXPECT_TRUE(std::holds_alternative<ShowVersion>(Parse({"--version"})));
  EXPECT_EQ(std::get<Options>(Parse({"--graphics=sixel"})).terminalGraphics, TerminalGraphics::kSixel);

  // The odd width 321 is accepted with FFV1, whereas the table of bad options expects 641 to be
  // refused for VP9 and for H.264.
  const auto video = std::get<Options>(Parse({"--frontend=headless", "--video-out=v.mkv", "--video-codec=ffv1",
                                              "--video-size=321x240", "--video-fps=30", "--video-pace=human"}));
  EXPECT_EQ(*video.headless.Output("--video-out"), "v.mkv");
  EXPECT_EQ(video.headless.video.codec, VideoCodec::kFfv1);
  EXPECT_EQ(video.headless.video.width, 321);
  EXPECT_EQ(video.headless.video.height, 240);
  EXPECT_EQ(video.headless.video.framesPerSecond, 30);
  EXPECT_TRUE(video.headless.humanPace);

  // The extension chooses the container and, without --video-codec, the codec.
  const struct {
    const char* path;
    // Null leaves --video-codec out, so the codec must follow from the extension alone.
    const char* codec;
    VideoContainer container;
    VideoCodec expected;
  } kContainers[] = {
      {"--video-out=a.webm", nullptr, VideoContainer::kWebm, VideoCodec::kVp9},
      {"--video-out=a.MKV", nullptr, VideoContainer::kMatroska, VideoCodec::kFfv1},
      {"--video-out=a.mkv", "--video-codec=vp9", VideoContainer::kMatroska, VideoCodec::kVp9},
      {"--video-out=dir.x/a.mp4", nullptr, VideoContainer::kMp4, VideoCodec::kH264},
  };
  // The rows also cover an extension in capitals (a.MKV) and a dot in a directory name:
  // dir.x/a.mp4 must be judged by .mp4, not by what follows the first dot.
  for (const auto& c : kContainers) {
    std::vector<const char*> arguments = {"--frontend=headless", c.path};
    if (c.codec) arguments.push_back(c.codec);
    const auto options = std::get<Options>(Parse(arguments));
    EXPECT_EQ(options.headless.video.container, c.container) << c.path;
    EXPECT_EQ(options.headless.video.codec, c.expected) << c.path;
  }
  const auto lesson = std::get<Options>(Parse({"--frontend=headless", "--video-out=l.mp4", "--video-pace=reading",
                                               "--video-title=Kurven", "--video-keys", "--video-skip-opening",
                                               "--captions-out=l.vtt", "--captions-lang=en"}));
  // The pace "reading" sets both flags: it counts as a human pace as well.
  EXPECT_TRUE(lesson.headless.humanPace);
  EXPECT_TRUE(lesson.headless.readingPace);
  EXPECT_EQ(lesson.headless.video.title, "Kurven");
  EXPECT_TRUE(lesson.headless.video.keyTrack);
  EXPECT_TRUE(lesson.headless.skipOpening);
  EXPECT_EQ(*lesson.headless.Output("--captions-out"), "l.vtt");
  EXPECT_TRUE(lesson.headless.captionsEnglish);
}

TEST(CommandLineTest, NamesWhatIsWrong) {
  const struct {
    std::vector<const char*> arguments;
    // A part the message must contain, not the whole message, so the wording around it may change
    // freely.
    const char* named;
  } kBad[] = {
      {{"--frobnicate"}, "--frobnicate"},
      {{"--frontend=window"}, "window"},
      {{"--graphics=ascii"}, "ascii"},
      {{"--keys=x"}, "--keys gilt nur mit --frontend=headless, nicht mit --frontend=auto"},
      {{"--frontend=terminal", "--trace-dir=t"}, "--trace-dir gilt nur mit --frontend=headless, nicht mit --frontend=terminal"},
      {{"--frontend=headless", "--trace-png"}, "--trace-png braucht --trace-dir"},
      {{"--frontend=headless", "--graphics=sixel"}, "--graphics"},
      {{"--graphics=symbols", "--frontend=sdl"}, "--graphics"},
      {{"--frontend=headless", "--keys=x", "--keys-file=y"}, "--keys-file"},
      {{"--version", "extra"}, "--version steht allein, nicht mit extra"},
      {{"--help", "--bogus"}, "--help steht allein, nicht mit --bogus"},
      {{"--mute", "-h"}, "-h steht allein, nicht mit --mute"},
      {{"--frontend=\x1b[2J\n"}, "--frontend=\\x1b[2J\\n"},
      {{"--frontend=headless", "--screen-out="}, "leeren"},
      {{"-x"}, "-x"},
      {{"--video-out=v.webm"}, "--video-out gilt nur mit --frontend=headless"},
      {{"--frontend=headless", "--video-fps=25"}, "--video-fps braucht --video-out"},
      {{"--frontend=headless", "--video-pace=human"}, "--video-pace braucht --video-out"},
      {{"--frontend=headless", "--video-out=v", "--video-codec=h265"}, "h265"},
      {{"--frontend=headless", "--video-out=v.avi"}, ".webm (VP9, Opus), .mkv (FFV1, FLAC) oder .mp4 (H.264, AAC)"},
      {{"--frontend=headless", "--video-out=v"}, "die Endung wählt das Format"},
      {{"--frontend=headless", "--video-out=v.webm", "--video-codec=ffv1"}, "WebM nimmt nur vp9"},
      {{"--frontend=headless", "--video-out=v.mp4", "--video-codec=vp9"}, "MP4 nimmt nur h264"},
      {{"--frontend=headless", "--video-out=v.mp4", "--video-size=641x480"}, "H.264 braucht eine gerade"},
      {{"--frontend=headless", "--video-keys"}, "--video-keys braucht --video-out"},
      {{"--frontend=headless", "--captions-lang=en"}, "--captions-lang braucht --captions-out"},
      {{"--frontend=headless", "--captions-out=c.vtt", "--captions-lang=fr"}, "fr"},
      {{"--captions-out=c.vtt"}, "--captions-out gilt nur mit --frontend=headless"},
      {{"--frontend=headless", "--video-out=v", "--video-fps=0"}, "--video-fps=0"},
      {{"--frontend=headless", "--video-out=v", "--video-fps=121"}, "--video-fps=121"},
      {{"--frontend=headless", "--video-out=v", "--video-fps=25.5"}, "--video-fps=25.5"},
      {{"--frontend=headless", "--video-out=v", "--video-size=1280"}, "--video-size=1280"},
      {{"--frontend=headless", "--video-out=v", "--video-size=8x8"}, "--video-size=8x8"},
      {{"--frontend=headless", "--video-out=v", "--video-size=1280x960x2"}, "--video-size=1280x960x2"},
      {{"--frontend=headless", "--video-out=v", "--video-size=641x480"}, "VP9 braucht eine gerade"},
      {{"--frontend=headless", "--video-out=v", "--video-pace=fast"}, "fast"},
      {{"--frontend=headless", "--video-out="}, "leeren"},
  };
  // Several rows pair a bad value with the path "v", which has no extension. They expect the
  // message to name the value, for instance --video-fps=0, so that check has to win over the one
  // for the extension.
  for (const auto& c : kBad) {
    const auto parsed = Parse(c.arguments);
    ASSERT_TRUE(std::holds_alternative<UsageError>(parsed)) << c.named;
    const std::string& message = std::get<UsageError>(parsed).message;
    EXPECT_NE(message.find(c.named), std::string::npos) << message;
    // The message must stay on one line even when the argument holds a line break; the row with
    // the escape character expects both control characters spelled out as visible text.
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    EXPECT_EQ(RunQuadrix(c.arguments), 2) << c.named;
  }
}

TEST(CommandLineTest, RefusesABadKeyScriptBeforeTheProgramStarts) {
  const auto out = testing::OwnTempPath("quadrix_bad_script.json");
  // Clears what an earlier run may have left, so that the final check speaks only about this run.
  std::filesystem::remove(out);
  const std::string screen = "--screen-out=" + out.string();
  EXPECT_EQ(RunQuadrix({"--frontend=headless", "--keys= {Nope}", screen.c_str()}), 2);
  EXPECT_FALSE(std::filesystem::exists(out));
}

TEST(CommandLineTest, HeadlessRunWritesScreenLogAndPicture) {
  const auto dir = testing::OwnTempPath("quadrix_cli_test");
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string keysFile = (dir / "keys.txt").string();
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the program reads it.
  std::ofstream(keysFile) << " 0\n";  // a final newline is ignored
  const std::string keys = "--keys-file=" + keysFile;
  const std::string screen = "--screen-out=" + (dir / "screen.json").string();
  const std::string log = "--log-out=" + (dir / "log.txt").string();
  const std::string png = "--png-out=" + (dir / "screen.png").string();
  const std::string trace = "--trace-dir=" + (dir / "trace").string();
  EXPECT_EQ(RunQuadrix({"--frontend=headless", keys.c_str(), screen.c_str(), log.c_str(), png.c_str(), trace.c_str()}), 0);

  const std::string state = ReadFile(dir / "screen.json");
  EXPECT_NE(state.find("\"ended\": true"), std::string::npos);
  EXPECT_NE(state.find("\"exitCode\": 0"), std::string::npos);
  EXPECT_NE(state.find("\"mode\": \"text\""), std::string::npos);
  EXPECT_NE(state.find("\"cursor\": [1, 5]"), std::string::npos);
  EXPECT_NE(state.find("\"Quadrix  V-3.0 von Tervanko"), std::string::npos);
  const std::string events = ReadFile(dir / "log.txt");
  EXPECT_EQ(events.substr(0, events.find('\n')), "{\"t\":0,\"textMode\":\"co80\"}");
  // 48 is the character code of "0", the second key of the script.
  EXPECT_NE(events.find("\"key\":48}"), std::string::npos);
  EXPECT_NE(events.find("\"exit\":0}\n"), std::string::npos);
  // A text-mode picture: 720 × 400, 8-bit indexed colour (the PNG header).
  const std::string picture = ReadFile(dir / "screen.png");
  // The header checks below read bytes 16 to 25, and substr throws when its start lies beyond the
  // end, so a short or missing file must stop the test here.
  ASSERT_GT(picture.size(), 26u);
  EXPECT_EQ(picture.substr(1, 3), "PNG");
  // Width and height as big-endian 32-bit numbers: 0x02d0 is 720 and 0x0190 is 400. The explicit
  // length 8 is needed because the literal begins with a zero byte, which would otherwise end the
  // string at once.
  EXPECT_EQ(picture.substr(16, 8), std::string("\0\0\x02\xd0\0\0\x01\x90", 8));
  EXPECT_EQ(picture.substr(24, 2), std::string("\x08\x03", 2));
  // Two key reads: the SPACE wait and the menu.
  EXPECT_TRUE(std::filesystem::exists(dir / "trace" / "000002.json"));
  EXPECT_FALSE(std::filesystem::exists(dir / "trace" / "000003.json"));
  // Not reached when the size assertion fails; the directory then stays until the removal at the
  // start of the next run.
  std::filesystem::remove_all(dir);
}

// SPACE passes the opening and 3 picks a topic, but no key is left to finish it or leave the menu.
// Running out of script counts as a normal end, not as an error.
TEST(CommandLineTest, StopsWithStatusZeroWhenTheKeysRunOut) {
  EXPECT_EQ(RunQuadrix({"--frontend=headless", "--keys= 3"}), 0);
}

}  // namespace
}  // namespace quadrix

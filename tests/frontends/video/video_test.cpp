// SPDX-License-Identifier: GPL-3.0-or-later
// Videos of headless runs, decoded again with FFmpeg's libraries: as many
// frames as the run lasted, each the screen of its moment as the window
// renders it, the speaker's tones where the event log has them and silence
// elsewhere, and the same bytes for the same inputs.

#include <gtest/gtest.h>
#include <png.h>
#include <sys/mount.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>

#include "contract/quadrix_process.h"
#include "render/blink_cadence.h"
#include "render/palette.h"
#include "render/picture_geometry.h"
#include "render/surface_scaler.h"
#include "support/temp_path.h"
#include "frontends/video/decoded_video.h"

namespace quadrix {
namespace {

using testing::DecodedVideo;

constexpr int kFps = 25;
constexpr int kSamplesPerMs = 48;

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The number after `"name":` (with or without a space) in one line of JSON.
std::int64_t NumberAfter(const std::string& json, const std::string& name) {
  std::size_t at = json.find("\"" + name + "\":");
  if (at == std::string::npos) return -1;
  at += name.size() + 3;
  while (json[at] == ' ') ++at;
  return std::stoll(json.substr(at));
}

// The event log's lines of one kind, as (t, value).
std::vector<std::pair<std::int64_t, std::int64_t>> Events(const std::string& log, const std::string& kind) {
  std::vector<std::pair<std::int64_t, std::int64_t>> events;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("\"" + kind + "\":") != std::string::npos) {
      events.emplace_back(NumberAfter(line, "t"), kind == "silence" ? 0 : NumberAfter(line, kind));
    }
  }
  return events;
}

// A headless PNG as colour numbers: its pixels looked up in the palette.
IndexedImage ReadScreenPng(const std::filesystem::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
  IndexedImage indexed(static_cast<int>(image.width), static_cast<int>(image.height));
  for (std::size_t i = 0; i < indexed.pixels.size(); ++i) {
    const Rgb pixel = {rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]};
    indexed.pixels[i] = static_cast<std::uint8_t>(std::find(kVgaPalette.begin(), kVgaPalette.end(), pixel) - kVgaPalette.begin());
  }
  return indexed;
}

// What the window shows of a screen at this size: 4:3 in the middle, sharply scaled.
std::vector<std::uint32_t> Scaled(const IndexedImage& screen, int width, int height) {
  std::array<std::uint32_t, 16> palette{};
  for (std::size_t i = 0; i < palette.size(); ++i) {
    palette[i] = std::uint32_t{kVgaPalette[i][0]} << 16 | std::uint32_t{kVgaPalette[i][1]} << 8 | kVgaPalette[i][2];
  }
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, 0);
  ScaleRegion(screen, PictureRect(width, height), {0, 0, screen.width, screen.height}, palette, pixels.data(), width * 4);
  return pixels;
}

// The strongest frequency in these samples, by FFT (zero-padded to 2^16
// points: 0.73 Hz a bin at 48 kHz).
double StrongestFrequency(const std::vector<float>& samples) {
  constexpr std::size_t kSize = 1 << 16;
  std::vector<std::complex<double>> x(kSize);
  std::copy(samples.begin(), samples.begin() + std::min(samples.size(), kSize), x.begin());
  for (std::size_t i = 1, j = 0; i < kSize; ++i) {  // bit-reversed order
    std::size_t bit = kSize >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(x[i], x[j]);
  }
  for (std::size_t length = 2; length <= kSize; length <<= 1) {
    const std::complex<double> step = std::polar(1.0, -2 * std::numbers::pi / static_cast<double>(length));
    for (std::size_t start = 0; start < kSize; start += length) {
      std::complex<double> w = 1;
      for (std::size_t k = 0; k < length / 2; ++k, w *= step) {
        const std::complex<double> a = x[start + k], b = w * x[start + k + length / 2];
        x[start + k] = a + b;
        x[start + k + length / 2] = a - b;
      }
    }
  }
  std::size_t best = 1;
  for (std::size_t k = 1; k < kSize / 2; ++k) {
    if (std::abs(x[k]) > std::abs(x[best])) best = k;
  }
  return static_cast<double>(best) * 48000.0 / kSize;
}

class VideoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testing::OwnTempPath("quadrix_video_test");
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  std::filesystem::path dir_;
};

// The menu, the curve discussion of x³ - 12x with its precision-"9" plot, a
// wrong menu key with the error beep, and the animation; at the human pace,
// the run stopping where the keys run out.
constexpr const char* kSession = " 11{Enter}0{Enter}-12{Enter}0{Enter}9{Space}x966{Esc}";

TEST_F(VideoTest, ALosslessVideoShowsEveryMomentOfTheRunAndSoundsItsTones) {
  const auto run = testing::RunQuadrixProcess(
      {"--frontend=headless", std::string("--keys=") + kSession, "--video-pace=human", "--video-codec=ffv1",
       "--video-size=640x480", "--video-out=" + Path("session.mkv"), "--trace-dir=" + Path("trace"), "--trace-png",
       "--log-out=" + Path("events.log"), "--screen-out=" + Path("screen.json")});
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors, "");  // no progress line off a terminal
  const std::int64_t durationMs = NumberAfter(ReadFile(Path("screen.json")), "elapsedMs");
  const std::string log = ReadFile(Path("events.log"));
  const auto keys = Events(log, "key");

  // The trace moments: the screen as the program asks for key k stands
  // until it gets it; the frames between show it in their blink and cursor
  // phases, and where those are the picture's own (blink visible, cursor
  // hidden), exactly the trace's picture.
  struct Moment {
    std::int64_t fromMs, untilMs;
    bool graphics;
    std::filesystem::path png;
  };
  std::vector<Moment> moments;
  for (std::size_t k = 0; k < keys.size(); ++k) {
    char name[32];
    std::snprintf(name, sizeof name, "%06d", static_cast<int>(k + 1));
    const std::string json = ReadFile(dir_ / "trace" / (std::string(name) + ".json"));
    moments.push_back({NumberAfter(json, "elapsedMs"), keys[k].first, json.find("\"mode\": \"graphics\"") != std::string::npos,
                       dir_ / "trace" / (std::string(name) + ".png")});
  }
  const auto comparable = [&](int frame, const Moment& m) {
    const std::int64_t atMs = std::int64_t{frame} * 1000 / kFps;
    return atMs >= m.fromMs && atMs < m.untilMs && (m.graphics || (BlinkPhaseVisible(atMs) && !CursorPhaseVisible(atMs)));
  };
  std::string error;
  const auto video = testing::DecodeVideo(
      Path("session.mkv"),
      [&](int frame) { return std::any_of(moments.begin(), moments.end(), [&](const Moment& m) { return comparable(frame, m); }); },
      error);
  ASSERT_TRUE(video) << error;
  EXPECT_EQ(video->videoCodec, "ffv1");
  EXPECT_EQ(video->audioCodec, "flac");
  EXPECT_EQ(video->width, 640);
  EXPECT_EQ(video->height, 480);
  EXPECT_EQ(video->framesPerSecond, kFps);
  EXPECT_EQ(video->frameCount, (durationMs * kFps + 999) / 1000) << durationMs << " ms";
  EXPECT_EQ(static_cast<std::int64_t>(video->samples.size()), durationMs * kSamplesPerMs);

  int textMoments = 0, graphicsMoments = 0;
  for (const Moment& m : moments) {
    const std::vector<std::uint32_t> expected = Scaled(ReadScreenPng(m.png), 640, 480);
    bool seen = false;
    for (const auto& [frame, pixels] : video->frames) {
      if (!comparable(frame, m)) continue;
      seen = true;
      const auto differing = std::mismatch(pixels.begin(), pixels.end(), expected.begin());
      EXPECT_TRUE(differing.first == pixels.end())
          << m.png.filename() << ", frame " << frame << ": pixel " << (differing.first - pixels.begin()) << " differs";
    }
    if (seen) ++(m.graphics ? graphicsMoments : textMoments);
  }
  EXPECT_EQ(graphicsMoments, 4);  // the plot and the animation's three key reads
  EXPECT_GE(textMoments, 12);

  // The sound: each tone from the log's tone to its silence (and the fade
  // after it), nothing in between; the error beep a 440 Hz tone of 100 ms.
  const auto tones = Events(log, "tone");
  const auto silences = Events(log, "silence");
  ASSERT_EQ(tones.size(), silences.size());
  std::vector<bool> sounding(video->samples.size(), false);
  for (std::size_t i = 0; i < tones.size(); ++i) {
    const std::size_t fadeOut = 3 * kSamplesPerMs + 1;
    for (std::size_t s = tones[i].first * kSamplesPerMs; s < silences[i].first * kSamplesPerMs + fadeOut && s < sounding.size(); ++s) {
      sounding[s] = true;
    }
  }
  std::size_t loudOutsideTones = 0;
  for (std::size_t s = 0; s < sounding.size(); ++s) loudOutsideTones += !sounding[s] && video->samples[s] != 0.0f;
  EXPECT_EQ(loudOutsideTones, 0u);

  const auto wrongKey = std::find_if(keys.begin(), keys.end(), [](const auto& key) { return key.second == 'x'; });
  ASSERT_NE(wrongKey, keys.end());
  const auto beep = std::find_if(tones.begin(), tones.end(), [&](const auto& tone) { return tone.first >= wrongKey->first; });
  ASSERT_NE(beep, tones.end());
  EXPECT_EQ(beep->second, 440);
  const std::size_t begin = beep->first * kSamplesPerMs;
  std::size_t first = begin, last = begin;
  for (std::size_t s = begin; s < begin + 200 * kSamplesPerMs; ++s) {
    if (video->samples[s] == 0.0f) continue;
    if (first == begin && video->samples[begin] == 0.0f) first = s;
    last = s;
  }
  EXPECT_LE(first - begin, 2u);  // it starts at once (its fade's first sample is 0)
  const double lengthMs = static_cast<double>(last + 1 - first) / kSamplesPerMs;
  EXPECT_GE(lengthMs, 100.0);
  EXPECT_LE(lengthMs, 103.5);  // 100 ms and the 3 ms fade
  const std::vector<float> tone(video->samples.begin() + static_cast<std::ptrdiff_t>(begin),
                                video->samples.begin() + static_cast<std::ptrdiff_t>(begin + 100 * kSamplesPerMs));
  EXPECT_NEAR(StrongestFrequency(tone), 440.0, 1.0);
}

// The extension chooses the container and its codecs; each gives the same
// bytes for the same script, and as many frames as the run lasted.
TEST_F(VideoTest, EachExtensionGivesItsFormatAndTheSameBytesTwice) {
  const struct {
    const char* extension;
    const char* videoCodec;
    const char* audioCodec;
    const char* subtitleCodec;
  } kFormats[] = {
      {".webm", "vp9", "opus", "webvtt"},
      {".mkv", "ffv1", "flac", "webvtt"},
      {".mp4", "h264", "aac", "mov_text"},
  };
  for (const auto& format : kFormats) {
    const std::string a = Path(std::string("a") + format.extension), b = Path(std::string("b") + format.extension);
    for (const std::string& name : {a, b}) {
      const auto run = testing::RunQuadrixProcess({"--frontend=headless", "--keys= ", "--video-out=" + name,
                                                   "--screen-out=" + Path("screen.json")});
      ASSERT_EQ(run.status, 0) << run.errors;
    }
    const std::string bytes = ReadFile(a);
    EXPECT_GT(bytes.size(), 1000u) << format.extension;
    EXPECT_TRUE(bytes == ReadFile(b)) << format.extension;
    std::string error;
    const auto video = testing::DecodeVideo(a, [](int) { return false; }, error);
    ASSERT_TRUE(video) << format.extension << ": " << error;
    EXPECT_EQ(video->videoCodec, format.videoCodec);
    EXPECT_EQ(video->audioCodec, format.audioCodec);
    EXPECT_EQ(video->width, 1280);
    EXPECT_EQ(video->height, 960);
    const std::int64_t durationMs = NumberAfter(ReadFile(Path("screen.json")), "elapsedMs");
    EXPECT_EQ(video->frameCount, (durationMs * kFps + 999) / 1000) << format.extension;
    ASSERT_EQ(video->subtitles.size(), 2u) << format.extension;
    EXPECT_EQ(video->subtitles[0].codec, format.subtitleCodec);
    EXPECT_EQ(video->subtitles[0].language, "ger");
    EXPECT_EQ(video->subtitles[1].language, "eng");
    if (std::string_view(format.extension) == ".mp4") {
      // +faststart: the index before the frames, so that a player starts at once.
      EXPECT_LT(bytes.find("moov"), bytes.find("mdat"));
    }
  }
}

// Where the first subtitle cue holding `text` starts, or -1.
std::int64_t CueStart(const testing::SubtitleStream& track, const std::string& text) {
  for (const auto& [startMs, cue] : track.cues) {
    if (cue.find(text) != std::string::npos) return startMs;
  }
  return -1;
}

// The text of the cue that starts at this moment.
std::string CueAt(const testing::SubtitleStream& track, std::int64_t ms) {
  for (const auto& [startMs, cue] : track.cues) {
    if (startMs == ms) return cue;
  }
  return "";
}

// The README's curve discussion at the reading pace: the results and the
// plot stay long enough to read, the subtitles hold them in German and
// English from the moment they appear, the keys have their track, and the
// topic is a chapter named as the menu names it.
TEST_F(VideoTest, ALessonReadsAtTheReadingPaceWithSubtitlesChaptersAndItsTitle) {
  const auto run = testing::RunQuadrixProcess(
      {"--frontend=headless", "--keys= 10,5{Enter}-1{Enter}-2{Enter}1{Enter}5{Space}", "--video-pace=reading",
       "--video-size=320x240", "--video-keys", "--video-title=Kurvendiskussion", "--video-out=" + Path("lesson.mkv"),
       "--captions-out=" + Path("lesson.vtt"), "--log-out=" + Path("events.log")});
  ASSERT_EQ(run.status, 0) << run.errors;
  const std::string log = ReadFile(Path("events.log"));
  const auto keys = Events(log, "key");
  ASSERT_GE(keys.size(), 3u);
  const std::size_t opened = log.find("\"graphics\":\"open\"");
  ASSERT_NE(opened, std::string::npos);
  const std::int64_t plotAt = NumberAfter(log.substr(log.rfind('\n', opened) + 1), "t");
  const std::int64_t resultsAt = keys[keys.size() - 3].first;  // the last Enter: the results appear
  const std::int64_t plotKeyAt = keys[keys.size() - 2].first;  // "5": the plot
  EXPECT_EQ(keys[keys.size() - 3].second, 13);
  EXPECT_GE(plotKeyAt - resultsAt, 5000);
  EXPECT_GE(keys.back().first - plotAt, 4000);  // SPACE leaves the plot

  std::string error;
  const auto video = testing::DecodeVideo(Path("lesson.mkv"), [](int) { return false; }, error);
  ASSERT_TRUE(video) << error;
  EXPECT_EQ(video->title, "Kurvendiskussion");
  const std::int64_t topicAt = std::find_if(keys.begin(), keys.end(), [](const auto& key) { return key.second == '1'; })->first;
  const std::vector<std::pair<std::int64_t, std::string>> chapters = {{0, "Anfang"}, {topicAt, "Differentialrechnung ^3"}};
  EXPECT_EQ(video->chapters, chapters);
  ASSERT_EQ(video->subtitles.size(), 3u);
  const auto& german = video->subtitles[0];
  const auto& english = video->subtitles[1];
  const auto& pressed = video->subtitles[2];
  EXPECT_EQ(german.title, "Deutsch");
  EXPECT_EQ(english.title, "English");
  EXPECT_EQ(pressed.title, "Tasten");
  EXPECT_EQ(CueStart(german, "Extrempunkt 1: (2.00/-3.00)"), resultsAt);
  EXPECT_EQ(CueStart(english, "Extreme point 1: (2.00/-3.00)"), resultsAt);
  EXPECT_GE(CueStart(german, "Graph der Funktion"), plotAt);
  EXPECT_LT(CueStart(german, "Graph der Funktion"), keys.back().first);
  EXPECT_EQ(CueAt(pressed, plotKeyAt), "Taste 5");
  EXPECT_EQ(CueAt(pressed, keys.back().first), "Leertaste");
  EXPECT_EQ(CueAt(pressed, resultsAt), "Eingabetaste");

  const std::string captions = ReadFile(Path("lesson.vtt"));
  EXPECT_EQ(captions.rfind("WEBVTT\n", 0), 0u);
  EXPECT_NE(captions.find("Extrempunkt 1: (2.00/-3.00)"), std::string::npos);
  EXPECT_NE(captions.find("&gt; 1 &lt; Differentialrechnung ^3"), std::string::npos);  // the menu, escaped
}

TEST_F(VideoTest, AFailedRunLeavesNoVideoAndTheEarlierFileAsItWas) {
  std::ofstream(Path("old.webm")) << "earlier";
  // The PNG's folder is missing: the run fails, and takes the video with it.
  const auto run = testing::RunQuadrixProcess({"--frontend=headless", "--keys= ", "--video-out=" + Path("old.webm"),
                                               "--png-out=" + Path("missing/screen.png")});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.errors.find("screen.png"), std::string::npos) << run.errors;
  EXPECT_EQ(ReadFile(Path("old.webm")), "earlier");
  const auto unwritable = testing::RunQuadrixProcess({"--frontend=headless", "--keys= ", "--video-out=" + Path("missing/v.webm")});
  EXPECT_EQ(unwritable.status, 2);
  EXPECT_NE(unwritable.errors.find("v.webm"), std::string::npos) << unwritable.errors;
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), std::filesystem::directory_iterator()), 1);
}

// A full disk stops the run at the write that fails, with the cause named,
// and leaves nothing of the video behind.
TEST_F(VideoTest, AFullDiskStopsTheVideoWithItsCauseAndLeavesNothing) {
  const std::filesystem::path full = dir_ / "full";
  std::filesystem::create_directory(full);
  if (mount("tmpfs", full.c_str(), "tmpfs", 0, "size=200k") != 0) GTEST_SKIP() << "no tmpfs can be mounted here";
  const auto run = testing::RunQuadrixProcess({"--frontend=headless", "--keys= {Wait:60s}",
                                               "--video-out=" + (full / "v.mkv").string()});
  const bool empty = std::filesystem::is_empty(full);
  umount2(full.c_str(), MNT_DETACH);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.errors,
            "quadrix: " + (full / "v.mkv").string() + " kann nicht geschrieben werden: kein Platz mehr auf dem Datenträger\n");
  EXPECT_TRUE(empty);
}

// A script whose pauses alone make the video longer than allowed is refused
// before the run starts.
TEST_F(VideoTest, AVideoLongerThanFourHoursIsRefusedBeforeTheRun) {
  std::string keys = " ";
  for (int i = 0; i < 30; ++i) keys += "{Wait:3600s}";
  const auto run = testing::RunQuadrixProcess({"--frontend=headless", "--keys=" + keys, "--video-out=" + Path("long.webm")});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.errors, "quadrix: das Video würde länger als 4 Stunden: das Tastenskript wartet allein 108000 s\n");
  EXPECT_TRUE(std::filesystem::is_empty(dir_));
}

}  // namespace
}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a recording of a run goes: frames, sound and subtitles in, a video
// file out. The headless front-end makes the pictures, the samples and the
// cues on its virtual clock; an encoder (frontends/video, FFmpeg) turns them
// into a file. The application hands the encoder in, so that a build without
// FFmpeg still has the headless front-end and only says that it cannot write
// videos.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace quadrix {

class PendingOutput;

enum class VideoCodec {
  kVp9,   // VP9 and Opus: small, plays in browsers
  kFfv1,  // FFV1 (RGB, lossless) and FLAC: for checks and archives
  kH264,  // H.264 (yuv420p) and AAC: what school platforms and presentation programs take
};

enum class VideoContainer {
  kWebm,      // .webm: VP9 only
  kMatroska,  // .mkv: any of the three
  kMp4,       // .mp4: H.264 only, the index at the front
};

// The subtitle tracks every video carries, in this order.
enum class SubtitleTrack {
  kGerman,   // the screen's new text as it appears
  kEnglish,  // the reading aid of the same rows
  kKeys,     // the pressed keys (--video-keys)
};

struct VideoSettings {
  VideoContainer container = VideoContainer::kWebm;
  VideoCodec codec = VideoCodec::kVp9;
  int width = 1280;
  int height = 960;
  int framesPerSecond = 25;
  std::string title;      // the file's title; "" for none
  bool keyTrack = false;  // a third subtitle track with the pressed keys
  static constexpr int kSampleRate = 48000;  // mono; 48 samples a millisecond
};

// A piece of subtitle text shown from startMs to endMs, on the video's clock.
struct SubtitleCue {
  SubtitleTrack track = SubtitleTrack::kGerman;
  std::int64_t startMs = 0;
  std::int64_t endMs = 0;
  std::string text;  // UTF-8, lines separated by '\n'
};

// Where a chapter starts, and its name.
struct VideoChapter {
  std::int64_t startMs = 0;
  std::string title;
};

class VideoSink {
 public:
  virtual ~VideoSink() = default;
  // The next frame: width × height pixels, each 0x00RRGGBB in a native 32-bit
  // word, row by row from the top left. Returns the error, else "".
  [[nodiscard]] virtual std::string AddFrame(const std::uint32_t* pixels) = 0;
  // The next samples of the sound track, mono, -1 to 1.
  [[nodiscard]] virtual std::string AddAudio(const float* samples, int count) = 0;
  // A cue of one subtitle track; the cues of a track come in order, each
  // starting at most a few seconds before the frames given so far end.
  [[nodiscard]] virtual std::string AddCue(const SubtitleCue& cue) = 0;
  // Encodes what is left and completes the file, with these chapters, in
  // order, the last one ending at endMs.
  [[nodiscard]] virtual std::string Finish(const std::vector<VideoChapter>& chapters, std::int64_t endMs) = 0;
};

// Opens an encoder that writes into `file`; the message (one line, without
// "quadrix: ") when it cannot.
using VideoSinkFactory =
    std::function<std::variant<std::unique_ptr<VideoSink>, std::string>(const VideoSettings&, PendingOutput& file)>;

}  // namespace quadrix

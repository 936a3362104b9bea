// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a recording of a run goes: frames and sound in, a video file out.
// The headless front-end makes the pictures and the samples on its virtual
// clock; an encoder (frontends/video, FFmpeg) turns them into a file. The
// application hands the encoder in, so that a build without FFmpeg still has
// the headless front-end and only says that it cannot write videos.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>

namespace quadrix {

class PendingOutput;

enum class VideoCodec {
  kVp9,   // VP9 and Opus in WebM: small, plays in browsers
  kFfv1,  // FFV1 (RGB, lossless) and FLAC in Matroska: for checks and archives
};

struct VideoSettings {
  VideoCodec codec = VideoCodec::kVp9;
  int width = 1280;
  int height = 960;
  int framesPerSecond = 25;
  static constexpr int kSampleRate = 48000;  // mono; 48 samples a millisecond
};

class VideoSink {
 public:
  virtual ~VideoSink() = default;
  // The next frame: width × height pixels, each 0x00RRGGBB in a native 32-bit
  // word, row by row from the top left. Returns the error, else "".
  [[nodiscard]] virtual std::string AddFrame(const std::uint32_t* pixels) = 0;
  // The next samples of the sound track, mono, -1 to 1.
  [[nodiscard]] virtual std::string AddAudio(const float* samples, int count) = 0;
  // Encodes what is left and completes the file.
  [[nodiscard]] virtual std::string Finish() = 0;
};

// Opens an encoder that writes into `file`; the message (one line, without
// "quadrix: ") when it cannot.
using VideoSinkFactory =
    std::function<std::variant<std::unique_ptr<VideoSink>, std::string>(const VideoSettings&, PendingOutput& file)>;

}  // namespace quadrix

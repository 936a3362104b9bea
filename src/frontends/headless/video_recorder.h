// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A headless run as a video on its virtual clock: frame n shows the screen
// as it stands when the clock passes n / fps seconds, in the blink and cursor
// phases of that moment, rendered and scaled as the window shows it (4:3,
// centred, sharp); the sound track is the speaker's band-limited square wave
// as the window plays it, sample by sample on the same clock. The video ends
// where the run does: ceil(duration × fps) frames, at least one.
//
// The recorder only makes pictures and samples, and passes on the lesson
// track's cues and chapters; a VideoSink encodes them. A video that skips
// the opening starts where the lesson track says the lesson begins, its
// clock counted from there. The first failure is kept and stops the run
// (RunStopped); so does a video that grows longer than kLongestVideoMs.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frontends/common/square_wave.h"
#include "frontends/common/video_sink.h"
#include "frontends/headless/headless_host.h"
#include "frontends/headless/lesson_track.h"
#include "platform/pc.h"
#include "render/indexed_image.h"
#include "render/picture_geometry.h"

namespace quadrix {

class VideoRecorder : public ClockObserver {
 public:
  struct Choices {
    bool skipOpening = false;
    bool showProgress = false;       // a line on stderr that updates as the video grows
    std::int64_t knownLengthMs = 0;  // what the script's pauses alone make, for that line
  };
  // `lesson` was added to the host before the recorder, so that it has seen
  // the screen first.
  VideoRecorder(const Pc& pc, const VideoSettings& settings, std::unique_ptr<VideoSink> sink, LessonTrack& lesson,
                Choices choices);

  static constexpr std::int64_t kLongestVideoMs = std::int64_t{4} * 3600 * 1000;

  void ClockRuns(std::int64_t fromMs, std::int64_t toMs) override;
  void SpeakerSet(int hertz) override;

  // The run ended at endMs (the lesson track finished there): the last
  // frames, samples and cues, and the file completed. Returns the error,
  // else "".
  [[nodiscard]] std::string Finish(std::int64_t endMs);
  const std::optional<std::string>& Failure() const { return failure_; }

 private:
  // On the video's clock.
  void FramesUntil(std::int64_t toMs);
  void SamplesUntil(std::int64_t toMs);
  void CuesUntil(std::int64_t clockMs);
  // Where the video's clock starts on the run's, once it has.
  std::optional<std::int64_t> Origin() const;
  // The picture the screen shows at this moment, in colour numbers; false
  // when it is the same as the last frame's.
  bool RenderScreen(std::int64_t atMs);
  void Check(const std::string& error);
  void ShowProgress(bool last);

  const Pc& pc_;
  VideoSettings settings_;
  std::unique_ptr<VideoSink> sink_;
  LessonTrack& lesson_;
  Choices choices_;
  SquareWave wave_;
  PixelRect picture_;
  IndexedImage screen_;
  bool haveScreen_ = false;
  std::vector<std::uint32_t> frame_;  // the scaled picture, 0x00RRGGBB
  std::vector<float> samples_;
  std::int64_t nextFrame_ = 0;
  std::int64_t samplesDone_ = 0;
  std::optional<std::string> failure_;
  std::chrono::steady_clock::time_point lastProgress_{};
};

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/headless/video_recorder.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "render/palette.h"
#include "render/screen_phases.h"
#include "render/surface_scaler.h"
#include "render/text_renderer.h"

namespace quadrix {
namespace {

// Feeds a video sink from the run's virtual clock: each ClockRuns step adds the sound, then the
// pictures, then the cues due by the new time, and Finish adds the remainder and the chapters.
// nextFrame_ and samplesDone_ hold how far pictures and sound have come, so a step makes only what
// is missing. Times are counted from Origin(), and ClockRuns does nothing until that has a value.
// The first error stays in failure_, ends the loops, leaves ClockRuns as RunStopped and is what
// Finish returns.
constexpr std::int64_t kSamplesPerMs = VideoSettings::kSampleRate / 1000;
// With a remainder, the integer division above would drop samples and the sound would drift
// against the pictures.
static_assert(VideoSettings::kSampleRate % 1000 == 0, "every millisecond starts on a sample");

// The palette as the scaler's 32-bit words, 0x00RRGGBB.
std::array<std::uint32_t, 16> RgbWords() {
  std::array<std::uint32_t, 16> words{};
  for (std::size_t i = 0; i < words.size(); ++i) {
    const Rgb& c = kVgaPalette[i];
    words[i] = std::uint32_t{c[0]} << 16 | std::uint32_t{c[1]} << 8 | c[2];
  }
  return words;
}

const std::array<std::uint32_t, 16> kRgbPalette = RgbWords();

}  // namespace

VideoRecorder::VideoRecorder(const Pc& pc, const VideoSettings& settings, std::unique_ptr<VideoSink> sink,
                             LessonTrack& lesson, Choices choices)
    : pc_(pc),
      settings_(settings),
      sink_(std::move(sink)),
      lesson_(lesson),
      choices_(choices),
      wave_(VideoSettings::kSampleRate),
      picture_(PictureRect(settings.width, settings.height)),
      frame_(static_cast<std::size_t>(settings.width) * settings.height, 0) {}

std::optional<std::int64_t> VideoRecorder::Origin() const {
  if (!choices_.skipOpening) return 0;
  return lesson_.LessonStartMs();
}

void VideoRecorder::ClockRuns(std::int64_t fromMs, std::int64_t toMs) {
  const std::optional<std::int64_t> origin = Origin();
  if (failure_ || toMs <= fromMs || !origin) return;
  // Tested before anything is rendered: with failure_ set, the three calls below pass nothing more
  // to the sink, and the throw follows.
  if (toMs - *origin > kLongestVideoMs) {
    failure_ = "das Video würde länger als " + std::to_string(kLongestVideoMs / 3600000) + " Stunden";
  }
  SamplesUntil(toMs - *origin);
  FramesUntil(toMs - *origin);
  CuesUntil(toMs);
  if (failure_) throw RunStopped{};
}

// Takes the run's clock, unlike FramesUntil and SamplesUntil, because the lesson track's pieces
// are timed on it. With an origin of 5000, a cue from 4000 to 7000 becomes 0 to 2000, and one
// ending at 5000 is dropped.
void VideoRecorder::CuesUntil(std::int64_t clockMs) {
  const std::int64_t origin = Origin().value_or(clockMs);
  for (SubtitleCue& cue : lesson_.TakePieces(clockMs)) {
    if (failure_ || cue.endMs <= origin) continue;
    cue.startMs = std::max(cue.startMs, origin) - origin;
    cue.endMs -= origin;
    Check(sink_->AddCue(cue));
  }
}

void VideoRecorder::SpeakerSet(int hertz) { wave_.SetFrequency(hertz); }

// Frame n belongs to the moment n × 1000 / fps ms; those before toMs are due.
void VideoRecorder::FramesUntil(std::int64_t toMs) {
  const int fps = settings_.framesPerSecond;
  // Multiplied out so that no rounding decides. At 30 fps and toMs 100, frames 0 to 2 are due
  // (2000 < 3000); frame 3 falls exactly on toMs and waits for the next step.
  while (!failure_ && nextFrame_ * 1000 < toMs * fps) {
    const std::int64_t atMs = nextFrame_ * 1000 / fps + Origin().value_or(0);
    // When the screen is unchanged, frame_ still holds the scaled picture and is passed on again,
    // so the frame count keeps pace with the clock.
    if (RenderScreen(atMs)) {
      ScaleRegion(screen_, picture_, {0, 0, screen_.width, screen_.height}, kRgbPalette, frame_.data(),
                  settings_.width * static_cast<int>(sizeof(std::uint32_t)));
    }
    Check(sink_->AddFrame(frame_.data()));
    ++nextFrame_;
    ShowProgress(false);
  }
}

void VideoRecorder::SamplesUntil(std::int64_t toMs) {
  // Taken from the total since the origin, not from the step's length, so repeated calls neither
  // repeat nor lose samples.
  const std::int64_t count = toMs * kSamplesPerMs - samplesDone_;
  if (count <= 0) return;
  constexpr std::int64_t kChunk = 4800;
  samples_.resize(kChunk);
  for (std::int64_t done = 0; done < count && !failure_;) {
    const int now = static_cast<int>(std::min(kChunk, count - done));
    wave_.Render(samples_.data(), now);
    Check(sink_->AddAudio(samples_.data(), now));
    done += now;
  }
  samplesDone_ += count;
}

bool VideoRecorder::RenderScreen(std::int64_t atMs) {
  if (pc_.graphics.IsOpen()) {
    const auto& pixels = pc_.graphics.Pixels();
    // The width test must come first: std::equal gets no end for the second range, so screen_ must
    // already be a graphics picture, not a text one of another size.
    if (haveScreen_ && screen_.width == GraphicsScreen::kWidth && std::equal(pixels.begin(), pixels.end(), screen_.pixels.begin())) {
      return false;
    }
    screen_ = IndexedImage(GraphicsScreen::kWidth, GraphicsScreen::kHeight);
    screen_.pixels.assign(pixels.begin(), pixels.end());
  } else {
    IndexedImage text;
    RenderText(pc_.text, PhasesAt(pc_.text, atMs), text);
    if (haveScreen_ && text == screen_) return false;
    screen_ = std::move(text);
  }
  haveScreen_ = true;
  return true;
}

std::string VideoRecorder::Finish(std::int64_t endMs) {
  const std::int64_t origin = Origin().value_or(endMs);
  // If no frame was made yet, the end is at least 1 ms, which makes frame 0 due; a run of no
  // length still gives one picture.
  const std::int64_t videoEndMs = std::max<std::int64_t>(endMs - origin, nextFrame_ == 0 ? 1 : 0);
  if (!failure_) {
    SamplesUntil(endMs - origin);
    FramesUntil(videoEndMs);
    CuesUntil(endMs);
  }
  // Chapters cover the video from its start (MP4's chapter track cannot
  // begin later): what comes before the first topic is its own.
  std::vector<VideoChapter> chapters;
  // With an origin of 5000 and a first topic at 12000, the chapters are "Anfang" at 0 and the
  // topic at 7000.
  if (!lesson_.Chapters().empty() && lesson_.Chapters().front().startMs > origin) chapters.push_back({0, "Anfang"});
  for (const VideoChapter& chapter : lesson_.Chapters()) {
    if (chapter.startMs >= origin) chapters.push_back({chapter.startMs - origin, chapter.title});
  }
  if (!failure_) Check(sink_->Finish(chapters, videoEndMs));
  ShowProgress(true);
  return failure_.value_or("");
}

void VideoRecorder::Check(const std::string& error) {
  if (!error.empty() && !failure_) failure_ = error;
}

void VideoRecorder::ShowProgress(bool last) {
  if (!choices_.showProgress) return;
  const auto now = std::chrono::steady_clock::now();
  // Limits the line to four updates a second of real time; the last call is exempt, so the final
  // figures appear.
  if (!last && now - lastProgress_ < std::chrono::milliseconds(250)) return;
  lastProgress_ = now;
  const std::int64_t tenths = nextFrame_ * 10 / settings_.framesPerSecond;
  // The script's pauses alone give a length the video reaches at least.
  const std::string total =
      choices_.knownLengthMs > 0 && !last ? " von mindestens " + std::to_string((choices_.knownLengthMs + 999) / 1000) + " s" : "";
  std::fprintf(stderr, "\rquadrix: Video %lld,%lld s%s, %lld Bilder%s", static_cast<long long>(tenths / 10),
               static_cast<long long>(tenths % 10), total.c_str(), static_cast<long long>(nextFrame_),
               last ? "\x1b[K\n" : "");
  std::fflush(stderr);
}

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/headless/headless_outputs.h"

#include "frontends/headless/screen_state.h"
#include "frontends/headless/trace_directory.h"
#include "frontends/headless/video_recorder.h"
#include "frontends/headless/webvtt_text.h"
#include "render/screen_picture.h"
#include "system/standard_streams.h"

namespace quadrix {
namespace {

// An output that is one file, written by `Fill` when the run has ended.
class FileOutput : public HeadlessOutput {
 public:
  explicit FileOutput(std::unique_ptr<PendingOutput> file) : file_(std::move(file)) {}
  // Fill goes first because it may still write; when it fails, its message is returned and the
  // file is not finished.
  std::string Complete(const HeadlessRunContext& run, const RunOutcome& outcome) override {
    if (std::string error = Fill(run, outcome); !error.empty()) return error;
    return file_->Finish();
  }
  CommitStep& Step() override { return *file_; }

 protected:
  // Writes what only the end of the run gives; the message on failure, else "".
  virtual std::string Fill(const HeadlessRunContext& run, const RunOutcome& outcome) = 0;
  PendingOutput& File() { return *file_; }

 private:
  std::unique_ptr<PendingOutput> file_;
};

// Makes the file and the output of type T that writes it.
template <typename T>
MadeOutput MakeFileOutput(const std::string& path, const HeadlessPlan&) {
  // Create gives either a message or the file; the message passes on as the result, so no output
  // object exists without an open file.
  auto created = PendingOutput::Create(path);
  if (auto* message = std::get_if<std::string>(&created)) return *message;
  return std::make_unique<T>(std::move(std::get<std::unique_ptr<PendingOutput>>(created)));
}

// --screen-out: the screen state as JSON.
class ScreenOutput : public FileOutput {
 public:
  using FileOutput::FileOutput;
  std::string Fill(const HeadlessRunContext& run, const RunOutcome& outcome) override {
    // Write gives no result here; Complete returns what Finish reports after it.
    File().Write(ScreenStateJson(run.pc, outcome, run.host.ElapsedMs()));
    return "";
  }
};

// --png-out: the screen as a picture.
class PngOutput : public FileOutput {
 public:
  using FileOutput::FileOutput;
  std::string Fill(const HeadlessRunContext& run, const RunOutcome&) override {
    std::string png;
    // The picture is encoded in memory first, so a failed encoding writes nothing into the file.
    if (std::string error = EncodeScreenPng(run.pc, png); !error.empty()) return error;
    File().Write(png);
    return "";
  }
};

// --log-out: the event log, written as the run goes; a log that cannot be
// written (a full disk) stops the run there.
class LogOutput : public FileOutput {
 public:
  using FileOutput::FileOutput;
  void Attach(const HeadlessRunContext& run) override {
    // The sink keeps `this` and a reference to the context's `running` flag, so both must outlive
    // the host's last logged event. The flag is read anew at each line, not copied when attached.
    run.host.SetEventSink([this, &running = run.running](std::string_view line) {
      File().Write(line);
      File().Write("\n");
      // The exception is only for a running program, where it ends the run. With `running` false,
      // as for a line logged after the stop, the failure stays in the file for Stopped or Complete
      // to report.
      if (running && File().Failed()) throw RunStopped{};
    });
  }
  std::string Stopped(const HeadlessRunContext&, const RunOutcome&) override {
    // Finish is called here only to get the message of a write that failed. An intact log is left
    // open, since Complete finishes it later and more lines may still come.
    return File().Failed() ? File().Finish() : "";
  }
  // The sink has already written every line, so Complete has only to finish the file.
  std::string Fill(const HeadlessRunContext&, const RunOutcome&) override { return ""; }
};

// --trace-dir: a set of trace files before every key read; the first
// failure stops the run.
class TraceOutput : public HeadlessOutput {
 public:
  explicit TraceOutput(std::unique_ptr<TraceDirectory> directory) : directory_(std::move(directory)) {}
  static MadeOutput Make(const std::string& path, const HeadlessPlan&) {
    auto created = TraceDirectory::Create(path);
    if (auto* message = std::get_if<std::string>(&created)) return *message;
    return std::make_unique<TraceOutput>(std::move(std::get<std::unique_ptr<TraceDirectory>>(created)));
  }
  void Attach(const HeadlessRunContext& run) override {
    // The hook holds the context by reference and runs before each key read, so the context and
    // this output must stay alive until the host reads no more keys.
    run.host.SetBeforeKeyRead([this, &run] {
      std::string png;
      const bool withPng = run.options().tracePng;
      if (withPng) failure_ = EncodeScreenPng(run.pc, png);
      // A picture that could not be encoded skips the write, so no JSON is written for that key
      // without its picture, and the first message is kept.
      if (failure_.empty()) {
        // The run is still going, so a default RunOutcome stands in for the result that is not
        // known yet.
        failure_ = directory_->Write(ScreenStateJson(run.pc, RunOutcome{}, run.host.ElapsedMs()),
                                     withPng ? &png : nullptr);
      }
      // RunStopped carries no message; the text waits in failure_ until Stopped returns it.
      if (!failure_.empty()) throw RunStopped{};
    });
  }
  std::string Stopped(const HeadlessRunContext&, const RunOutcome&) override { return failure_; }
  // The trace was written key by key, and its failures were already reported by Stopped, so
  // nothing is left to do here.
  std::string Complete(const HeadlessRunContext&, const RunOutcome&) override { return ""; }
  CommitStep& Step() override { return *directory_; }

 private:
  std::unique_ptr<TraceDirectory> directory_;
  std::string failure_;
};

// --video-out: the run as a video on the virtual clock, with the lesson
// track's subtitles and chapters.
class VideoOutput : public FileOutput {
 public:
  // The encoder writes into the file that the base class owns. Members of this class are destroyed
  // before the base's, so the sink or recorder goes first and never outlives its file.
  VideoOutput(std::unique_ptr<PendingOutput> file, std::unique_ptr<VideoSink> sink)
      : FileOutput(std::move(file)), sink_(std::move(sink)) {}
  // What can be refused without touching the disk is tested first: a build without an encoder,
  // then a script whose waits alone exceed the limit. Only then is the file created and the
  // encoder opened on it.
  static MadeOutput Make(const std::string& path, const HeadlessPlan& plan) {
    const HeadlessOptions& options = plan.options;
    if (!options.videoSinks) return "--video-out: diese Fassung schreibt keine Videos (sie wurde ohne FFmpeg gebaut)";
    // Only the script's own waits are known beforehand; typing pauses and the program's delays
    // come on top, so a script that passes here can still give a longer run.
    if (plan.scriptWaitMs > VideoRecorder::kLongestVideoMs) {
      return "das Video würde länger als " + std::to_string(VideoRecorder::kLongestVideoMs / 3600000) +
             " Stunden: das Tastenskript wartet allein " + std::to_string(plan.scriptWaitMs / 1000) + " s";
    }
    auto created = PendingOutput::Create(path);
    if (auto* message = std::get_if<std::string>(&created)) return *message;
    auto file = std::move(std::get<std::unique_ptr<PendingOutput>>(created));
    // The encoder gets a reference to the PendingOutput itself. Moving the unique_ptr into the
    // output below leaves that object where it is, so the reference stays valid.
    auto opened = options.videoSinks(options.video, *file);
    // On this return `file` still belongs to this function and is destroyed with it.
    if (auto* message = std::get_if<std::string>(&opened)) return *message;
    return std::make_unique<VideoOutput>(std::move(file), std::move(std::get<std::unique_ptr<VideoSink>>(opened)));
  }
  void Attach(const HeadlessRunContext& run) override {
    // The lesson track sees each screen before the recorder does.
    LessonTrack& lesson = run.tracks.Lesson();
    const VideoRecorder::Choices choices{.skipOpening = run.options().skipOpening,
                                         .showProgress = ErrorsGoToATerminal(),
                                         .knownLengthMs = run.plan.scriptWaitMs};
    // The sink moves into the recorder, so Attach can run only once for each output. The recorder
    // also keeps the lesson track, which must live as long as it does.
    recorder_ = std::make_unique<VideoRecorder>(run.pc, run.options().video, std::move(sink_), lesson, choices);
    // The host stores a bare pointer, so its clock must not run once this output is gone.
    run.host.AddClockObserver(recorder_.get());
  }
  // Relies on Attach having made the recorder. The tracks are closed at endMs before the recorder
  // finishes, because it takes its subtitles and chapters from them; the other way round, the last
  // ones would still be open.
  std::string Stopped(const HeadlessRunContext& run, const RunOutcome& outcome) override {
    const std::int64_t endMs = run.EndMs(outcome);
    run.tracks.Finish(endMs);
    return recorder_->Finish(endMs);
  }
  // The recorder has completed the video in Stopped; Complete adds nothing and only finishes the
  // file.
  std::string Fill(const HeadlessRunContext&, const RunOutcome&) override { return ""; }

 private:
  std::unique_ptr<VideoSink> sink_;
  std::unique_ptr<VideoRecorder> recorder_;
};

// --captions-out: the lesson track's subtitles as WebVTT, timed as the
// video is, which may start after the opening.
class CaptionsOutput : public FileOutput {
 public:
  using FileOutput::FileOutput;
  // Called for its effect alone: it creates the track and registers it with the clock before the
  // run. Left until Fill, the track would have observed nothing and the captions would be empty.
  void Attach(const HeadlessRunContext& run) override { (void)run.tracks.Lesson(); }
  std::string Fill(const HeadlessRunContext& run, const RunOutcome& outcome) override {
    const std::int64_t endMs = run.EndMs(outcome);
    // With --video-out the tracks are already finished and this does nothing; without it, this is
    // the call that closes them.
    run.tracks.Finish(endMs);
    const LessonTrack& lesson = run.tracks.Lesson();
    // Zero keeps the times of the whole run. With the opening skipped, a lesson that starts at
    // 8000 ms makes the origin 8000; if it never starts, the end of the run takes its place.
    const std::int64_t origin = run.options().skipOpening ? lesson.LessonStartMs().value_or(endMs) : 0;
    const SubtitleTrack track = run.options().captionsEnglish ? SubtitleTrack::kEnglish : SubtitleTrack::kGerman;
    File().Write(WebVttText(lesson.Cues(track), origin));
    return "";
  }
};

// A row holds the option, the placeholder for its value, whether that is a file or a folder, the
// help in German and in English, and the function that makes the output. A new output needs its
// class and a row here.
constexpr HeadlessOutputKind kOutputs[] = {
    {"--screen-out", "DATEI", OutputPath::kFile,
     "  --screen-out=DATEI   headless: Bildschirmzustand als JSON, wenn der Lauf endet\n",
     "  --screen-out=FILE    headless: the screen's state as JSON when the run ends\n", MakeFileOutput<ScreenOutput>},
    {"--png-out", "DATEI", OutputPath::kFile,  //
     "  --png-out=DATEI      headless: Bildschirm als PNG, wenn der Lauf endet\n",
     "  --png-out=FILE       headless: the screen as PNG when the run ends\n", MakeFileOutput<PngOutput>},
    {"--log-out", "DATEI", OutputPath::kFile,
     "  --log-out=DATEI      headless: Ereignisprotokoll, ein JSON-Objekt je Zeile\n",
     "  --log-out=FILE       headless: the event log, one JSON object per line\n", MakeFileOutput<LogOutput>},
    {"--trace-dir", "VERZEICHNIS", OutputPath::kFolder,
     "  --trace-dir=VERZ     headless: vor jedem Tastendruck VERZ/NNNNNN.json (und mit --trace-png .png);\n"
     "                       ersetzt den Trace eines früheren Laufs als Ganzes, nimmt kein Verzeichnis mit\n"
     "                       anderen Dateien\n",
     "  --trace-dir=DIR      headless: before every key DIR/NNNNNN.json (and with --trace-png .png);\n"
     "                       replaces an earlier run's trace as a whole, takes no directory holding\n"
     "                       other files\n",
     TraceOutput::Make},
    {"--video-out", "DATEI", OutputPath::kFile,
     "  --video-out=DATEI    headless: der Lauf als Video auf der virtuellen Uhr, mit dem Ton des\n"
     "                       Lautsprechers und Untertiteln (Deutsch, Englisch); die Endung wählt das Format:\n"
     "                       .webm VP9 und Opus, .mkv FFV1 (verlustfrei) und FLAC, .mp4 H.264 und AAC;\n"
     "                       gleiche Eingaben, gleiche Datei; ein Kapitel je gewähltem Thema; höchstens\n"
     "                       4 Stunden; Speicher bei 3840x2880: .mp4 etwa 330 MB, .webm 900 MB, .mkv 1,9 GB,\n"
     "                       bei 7680x7680 höchstens 4,5 GB\n",
     "  --video-out=FILE     headless: the run as a video on the virtual clock, with the speaker's\n"
     "                       sound and subtitles (German, English); the extension chooses the format:\n"
     "                       .webm VP9 and Opus, .mkv FFV1 (lossless) and FLAC, .mp4 H.264 and AAC;\n"
     "                       the same inputs give the same file; a chapter for each topic chosen; 4 hours\n"
     "                       at most; memory at 3840x2880: .mp4 about 330 MB, .webm 900 MB, .mkv 1.9 GB,\n"
     "                       at 7680x7680 4.5 GB at most\n",
     VideoOutput::Make},
    {"--captions-out", "DATEI", OutputPath::kFile,
     "  --captions-out=DATEI headless: die deutschen Untertitel als WebVTT (.vtt), wie im Video getaktet\n",
     "  --captions-out=FILE  headless: the German subtitles as WebVTT (.vtt), timed as in the video\n",
     MakeFileOutput<CaptionsOutput>},
};

}  // namespace

// The track is made at the first request, so a run without video or captions has none, and later
// callers share it. The reference stays valid as long as this object lives.
LessonTrack& SharedTracks::Lesson() {
  if (!lesson_) {
    lesson_ = std::make_unique<LessonTrack>(pc_, keyTrack_);
    // Registration happens with creation, so the track's place among the observers is set by
    // whoever asks first. The host keeps a bare pointer to it.
    host_.AddClockObserver(lesson_.get());
  }
  return *lesson_;
}

void SharedTracks::Finish(std::int64_t endMs) {
  // Both the video and the captions call this, and the first endMs counts. Without a track nothing
  // is marked as finished.
  if (!lesson_ || finished_) return;
  lesson_->Finish(endMs);
  finished_ = true;
}

// The span refers to a constant table that lasts as long as the program, so callers may keep it.
std::span<const HeadlessOutputKind> HeadlessOutputKinds() { return kOutputs; }

}  // namespace quadrix

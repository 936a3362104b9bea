// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/headless/headless_outputs.h"

#include "frontends/headless/screen_state.h"
#include "frontends/headless/trace_directory.h"
#include "frontends/headless/video_recorder.h"
#include "render/screen_picture.h"
#include "system/standard_streams.h"

namespace quadrix {
namespace {

// An output that is one file, written by `Fill` when the run has ended.
class FileOutput : public HeadlessOutput {
 public:
  explicit FileOutput(std::unique_ptr<PendingOutput> file) : file_(std::move(file)) {}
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
MadeOutput MakeFileOutput(const std::string& path, const HeadlessOptions&) {
  auto created = PendingOutput::Create(path);
  if (auto* message = std::get_if<std::string>(&created)) return *message;
  return std::make_unique<T>(std::move(std::get<std::unique_ptr<PendingOutput>>(created)));
}

// --screen-out: the screen state as JSON.
class ScreenOutput : public FileOutput {
 public:
  using FileOutput::FileOutput;
  std::string Fill(const HeadlessRunContext& run, const RunOutcome& outcome) override {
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
    run.host.SetEventSink([this, &running = run.running](std::string_view line) {
      File().Write(line);
      File().Write("\n");
      if (running && File().Failed()) throw RunStopped{};
    });
  }
  std::string Stopped(const HeadlessRunContext&, const RunOutcome&) override {
    return File().Failed() ? File().Finish() : "";
  }
  std::string Fill(const HeadlessRunContext&, const RunOutcome&) override { return ""; }
};

// --trace-dir: a set of trace files before every key read; the first
// failure stops the run.
class TraceOutput : public HeadlessOutput {
 public:
  explicit TraceOutput(std::unique_ptr<TraceDirectory> directory) : directory_(std::move(directory)) {}
  static MadeOutput Make(const std::string& path, const HeadlessOptions&) {
    auto created = TraceDirectory::Create(path);
    if (auto* message = std::get_if<std::string>(&created)) return *message;
    return std::make_unique<TraceOutput>(std::move(std::get<std::unique_ptr<TraceDirectory>>(created)));
  }
  void Attach(const HeadlessRunContext& run) override {
    run.host.SetBeforeKeyRead([this, &run] {
      std::string png;
      if (run.options.tracePng) failure_ = EncodeScreenPng(run.pc, png);
      if (failure_.empty()) {
        failure_ = directory_->Write(ScreenStateJson(run.pc, RunOutcome{}, run.host.ElapsedMs()),
                                     run.options.tracePng ? &png : nullptr);
      }
      if (!failure_.empty()) throw RunStopped{};
    });
  }
  std::string Stopped(const HeadlessRunContext&, const RunOutcome&) override { return failure_; }
  std::string Complete(const HeadlessRunContext&, const RunOutcome&) override { return ""; }
  CommitStep& Step() override { return *directory_; }

 private:
  std::unique_ptr<TraceDirectory> directory_;
  std::string failure_;
};

// --video-out: the run as a video on the virtual clock.
class VideoOutput : public FileOutput {
 public:
  VideoOutput(std::unique_ptr<PendingOutput> file, std::unique_ptr<VideoSink> sink)
      : FileOutput(std::move(file)), sink_(std::move(sink)) {}
  static MadeOutput Make(const std::string& path, const HeadlessOptions& options) {
    if (!options.videoSinks) return "--video-out: diese Fassung schreibt keine Videos (sie wurde ohne FFmpeg gebaut)";
    auto created = PendingOutput::Create(path);
    if (auto* message = std::get_if<std::string>(&created)) return *message;
    auto file = std::move(std::get<std::unique_ptr<PendingOutput>>(created));
    auto opened = options.videoSinks(options.video, *file);
    if (auto* message = std::get_if<std::string>(&opened)) return *message;
    return std::make_unique<VideoOutput>(std::move(file), std::move(std::get<std::unique_ptr<VideoSink>>(opened)));
  }
  void Attach(const HeadlessRunContext& run) override {
    recorder_ = std::make_unique<VideoRecorder>(run.pc, run.options.video, std::move(sink_), ErrorsGoToATerminal());
    run.host.SetClockObserver(recorder_.get());
  }
  std::string Stopped(const HeadlessRunContext& run, const RunOutcome& outcome) override {
    // A program that ended by itself left its last screen without a key
    // read to wait at: the video's viewer gets the same pause at the end.
    const std::int64_t hold = outcome.ended && run.options.humanPace ? KeyPace::Human().atEndMs : 0;
    return recorder_->Finish(run.host.ElapsedMs() + hold);
  }
  std::string Fill(const HeadlessRunContext&, const RunOutcome&) override { return ""; }

 private:
  std::unique_ptr<VideoSink> sink_;
  std::unique_ptr<VideoRecorder> recorder_;
};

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
     "                       Lautsprechers: WebM (VP9, Opus); gleiche Eingaben, gleiche Datei\n",
     "  --video-out=FILE     headless: the run as a video on the virtual clock, with the speaker's\n"
     "                       sound: WebM (VP9, Opus); the same inputs give the same file\n",
     VideoOutput::Make},
};

}  // namespace

std::span<const HeadlessOutputKind> HeadlessOutputKinds() { return kOutputs; }

}  // namespace quadrix

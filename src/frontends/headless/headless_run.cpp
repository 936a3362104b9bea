// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/headless/headless_run.h"

#include <unistd.h>

#include <iostream>
#include <memory>
#include <optional>
#include <vector>

#include "frontends/common/pending_output.h"
#include "frontends/common/run_program.h"
#include "frontends/common/signal_cleanup.h"
#include "frontends/headless/headless_host.h"
#include "frontends/headless/key_file.h"
#include "frontends/headless/lesson_track.h"
#include "frontends/headless/output_paths.h"
#include "frontends/headless/reading_pace.h"
#include "frontends/headless/screen_state.h"
#include "frontends/headless/trace_directory.h"
#include "frontends/headless/video_recorder.h"
#include "frontends/headless/webvtt_text.h"
#include "render/screen_picture.h"

namespace quadrix {
namespace {

constexpr int kRunFailed = 2;

// A failure of the run, as the one line that says why.
struct RunFailure {
  std::string message;
};

// The keys of the run: from --keys-file, or from --keys held as codes.
struct RunKeys {
  std::unique_ptr<KeyFile> file;
  std::unique_ptr<KeyStepList> list;
  std::int64_t waitMs = 0;  // the script's pauses together
  KeySource& Source() { return file ? static_cast<KeySource&>(*file) : *list; }
};

std::variant<RunKeys, RunFailure> OpenKeys(const HeadlessOptions& options) {
  RunKeys keys;
  if (options.keysFile) {
    auto file = KeyFile::Open(*options.keysFile);
    if (auto* message = std::get_if<std::string>(&file)) return RunFailure{*message};
    keys.file = std::move(std::get<std::unique_ptr<KeyFile>>(file));
    keys.waitMs = keys.file->TotalWaitMs();
    return keys;
  }
  const std::string& script = options.keys.value_or("");
  if (script.size() > kKeyFileLimit) return RunFailure{"das Tastenskript in --keys ist länger als 16 MiB"};
  auto steps = ParseKeySteps(script);
  if (const auto* error = std::get_if<KeyScriptError>(&steps)) {
    return RunFailure{"Tastenskript, Zeichen " + std::to_string(error->position) + ": " + error->message};
  }
  for (const KeyStep& step : std::get<KeySteps>(steps)) {
    if (step.kind == KeyStep::Kind::kWait) keys.waitMs += step.value;
  }
  keys.list = std::make_unique<KeyStepList>(std::move(std::get<KeySteps>(steps)));
  return keys;
}

// The run's output files, made before it starts and put in place together
// when it has succeeded.
struct Outputs {
  std::unique_ptr<PendingOutput> screen;
  std::unique_ptr<PendingOutput> png;
  std::unique_ptr<PendingOutput> log;
  std::unique_ptr<PendingOutput> video;
  std::unique_ptr<PendingOutput> captions;
  std::unique_ptr<TraceDirectory> trace;

  std::vector<PendingOutput*> Files() const {
    std::vector<PendingOutput*> files;
    for (PendingOutput* file : {log.get(), screen.get(), png.get(), video.get(), captions.get()}) {
      if (file) files.push_back(file);
    }
    return files;
  }
};

std::optional<RunFailure> Prepare(const std::optional<std::string>& path, std::unique_ptr<PendingOutput>& output) {
  if (!path) return std::nullopt;
  auto created = PendingOutput::Create(*path);
  if (auto* message = std::get_if<std::string>(&created)) return RunFailure{*message};
  output = std::move(std::get<std::unique_ptr<PendingOutput>>(created));
  return std::nullopt;
}

std::optional<RunFailure> PrepareOutputs(const HeadlessOptions& options, Outputs& outputs) {
  if (auto failure = Prepare(options.screenOut, outputs.screen)) return failure;
  if (auto failure = Prepare(options.pngOut, outputs.png)) return failure;
  if (auto failure = Prepare(options.logOut, outputs.log)) return failure;
  if (auto failure = Prepare(options.videoOut, outputs.video)) return failure;
  if (auto failure = Prepare(options.captionsOut, outputs.captions)) return failure;
  if (options.traceDir) {
    auto created = TraceDirectory::Create(*options.traceDir);
    if (auto* message = std::get_if<std::string>(&created)) return RunFailure{*message};
    outputs.trace = std::move(std::get<std::unique_ptr<TraceDirectory>>(created));
  }
  return std::nullopt;
}

std::optional<RunFailure> ScreenPngBytes(const Pc& pc, std::string& png) {
  const std::string error = EncodeScreenPng(pc, png);
  if (error.empty()) return std::nullopt;
  return RunFailure{error};
}

// Writes a set of trace files before every key read; the first failure stops the run.
class Tracer {
 public:
  Tracer(TraceDirectory& directory, bool withPng, const Pc& pc, const HeadlessHost& host,
         std::optional<RunFailure>& failure)
      : directory_(directory), withPng_(withPng), pc_(pc), host_(host), failure_(failure) {}

  void operator()() {
    std::string png;
    if (withPng_) failure_ = ScreenPngBytes(pc_, png);
    if (!failure_) {
      const std::string error =
          directory_.Write(ScreenStateJson(pc_, RunOutcome{}, host_.ElapsedMs()), withPng_ ? &png : nullptr);
      if (!error.empty()) failure_ = RunFailure{error};
    }
    if (failure_) throw RunStopped{};
  }

 private:
  TraceDirectory& directory_;
  bool withPng_;
  const Pc& pc_;
  const HeadlessHost& host_;
  std::optional<RunFailure>& failure_;
};

// Fills the outputs from the PC as the run left it and puts them in place:
// first every file is completed (the log first: it was written as the run
// went, so a full disk shows there first), then those bound for a device
// are copied, then the others are put in place all or nothing, with the
// signals held back so that none is cut in half.
std::optional<RunFailure> Finish(const Pc& pc, const RunOutcome& outcome, const HeadlessHost& host,
                                 Outputs& outputs) {
  if (outputs.screen) outputs.screen->Write(ScreenStateJson(pc, outcome, host.ElapsedMs()));
  if (outputs.png) {
    std::string png;
    if (auto failure = ScreenPngBytes(pc, png)) return failure;
    outputs.png->Write(png);
  }
  const std::vector<PendingOutput*> files = outputs.Files();
  for (PendingOutput* file : files) {
    if (std::string error = file->Finish(); !error.empty()) return RunFailure{error};
  }
  std::vector<CommitStep*> steps;
  for (PendingOutput* file : files) {
    if (!file->GoesToADevice()) steps.push_back(file);
  }
  if (outputs.trace) steps.push_back(outputs.trace.get());
  // A device cannot take its bytes back: the files are checked before it gets them.
  for (CommitStep* step : steps) {
    if (std::string error = step->Check(); !error.empty()) return RunFailure{error};
  }
  for (PendingOutput* file : files) {
    if (!file->GoesToADevice()) continue;
    if (std::string error = file->CopyToDevice(); !error.empty()) return RunFailure{error};
  }
  const SignalsHeldBack held;
  // Interrupted meanwhile: the signal ends the run once it is let through,
  // with nothing replaced.
  if (held.SignalWaiting()) return std::nullopt;
  if (std::string error = CommitAll(steps); !error.empty()) return RunFailure{error};
  return std::nullopt;
}

int Fail(const RunFailure& failure) {
  std::cerr << "quadrix: " << failure.message << "\n";
  return kRunFailed;
}

}  // namespace

int RunHeadless(const HeadlessOptions& options, const DriverSource& drivers) {
  if (const auto clash = ClashingPaths(options)) return Fail(RunFailure{*clash});
  if (options.videoOut && !options.videoSinks) {
    return Fail(RunFailure{"--video-out: diese Fassung schreibt keine Videos (sie wurde ohne FFmpeg gebaut)"});
  }
  const SignalCleanupScope cleanupOnSignal;
  auto keys = OpenKeys(options);
  if (const auto* failure = std::get_if<RunFailure>(&keys)) return Fail(*failure);
  const std::int64_t scriptWaitMs = std::get<RunKeys>(keys).waitMs;
  if (options.videoOut && scriptWaitMs > VideoRecorder::kLongestVideoMs) {
    return Fail(RunFailure{"das Video würde länger als " + std::to_string(VideoRecorder::kLongestVideoMs / 3600000) +
                           " Stunden: das Tastenskript wartet allein " + std::to_string(scriptWaitMs / 1000) + " s"});
  }
  Outputs outputs;
  if (const auto failure = PrepareOutputs(options, outputs)) return Fail(*failure);
  std::unique_ptr<VideoSink> videoSink;
  if (outputs.video) {
    auto opened = options.videoSinks(options.video, *outputs.video);
    if (auto* message = std::get_if<std::string>(&opened)) return Fail(RunFailure{*message});
    videoSink = std::move(std::get<std::unique_ptr<VideoSink>>(opened));
  }

  EventSink log = [](std::string_view) {};  // nothing kept without --log-out
  bool running = false;  // the run can be stopped only from inside it
  if (outputs.log) {
    // A log that cannot be written (a full disk) stops the run there.
    log = [file = outputs.log.get(), &running](std::string_view line) {
      file->Write(line);
      file->Write("\n");
      if (running && file->Failed()) throw RunStopped{};
    };
  }
  HeadlessHost host(std::get<RunKeys>(keys).Source(), std::move(log));
  ProgramRun run(host, drivers);
  Pc& pc = run.pc();
  std::optional<RunFailure> traceFailure;
  if (outputs.trace) host.SetBeforeKeyRead(Tracer(*outputs.trace, options.tracePng, pc, host, traceFailure));
  if (options.humanPace) host.SetPace(KeyPace::Human());
  ReadingPace reading(pc);
  if (options.readingPace) host.SetReadingPause([&reading] { return reading.PauseMs(); });
  std::unique_ptr<LessonTrack> lesson;
  if (videoSink || outputs.captions) {
    lesson = std::make_unique<LessonTrack>(pc, options.video.keyTrack);
    host.AddClockObserver(lesson.get());
  }
  std::unique_ptr<VideoRecorder> recorder;
  if (videoSink) {
    const VideoRecorder::Choices choices{.skipOpening = options.skipOpening,
                                         .showProgress = isatty(STDERR_FILENO) == 1,
                                         .knownLengthMs = scriptWaitMs};
    recorder = std::make_unique<VideoRecorder>(pc, options.video, std::move(videoSink), *lesson, choices);
    host.AddClockObserver(recorder.get());
  }

  running = true;
  const RunOutcome outcome = run.Run();
  running = false;
  if (traceFailure) return Fail(*traceFailure);
  if (outputs.log && outputs.log->Failed()) return Fail(RunFailure{outputs.log->Finish()});
  // A program that ended by itself left its last screen without a key
  // read to wait at: the video's viewer gets the same pause at the end.
  const std::int64_t endMs = host.ElapsedMs() + (outcome.ended && options.humanPace ? KeyPace::Human().atEndMs : 0);
  if (lesson) lesson->Finish(endMs);
  if (recorder) {
    if (std::string error = recorder->Finish(endMs); !error.empty()) return Fail(RunFailure{error});
  }
  if (outputs.captions) {
    // Timed as the video is, which may start after the opening.
    const std::int64_t origin = options.skipOpening ? lesson->LessonStartMs().value_or(endMs) : 0;
    const SubtitleTrack track = options.captionsEnglish ? SubtitleTrack::kEnglish : SubtitleTrack::kGerman;
    outputs.captions->Write(WebVttText(lesson->Cues(track), origin));
  }
  if (const KeyFile* file = std::get<RunKeys>(keys).file.get(); file && file->Failure()) {
    return Fail(RunFailure{*file->Failure()});
  }
  if (outcome.ended) host.LogExit(outcome.exitCode);
  if (const auto failure = Finish(pc, outcome, host, outputs)) return Fail(*failure);
  ReportFailure(outcome);
  return outcome.ended ? outcome.exitCode : 0;
}

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/headless/headless_run.h"

#include <iostream>
#include <memory>
#include <vector>

#include "frontends/common/pending_output.h"
#include "frontends/common/run_program.h"
#include "frontends/common/signal_cleanup.h"
#include "frontends/headless/headless_host.h"
#include "frontends/headless/headless_outputs.h"
#include "frontends/headless/key_file.h"
#include "frontends/headless/lesson_track.h"
#include "frontends/headless/output_paths.h"
#include "frontends/headless/reading_pace.h"

namespace quadrix {
namespace {

// A program that exits with 2 by itself gives the same status, because RunHeadless passes the
// program's own code through.
constexpr int kRunFailed = 2;

// The keys of the run: from --keys-file, or from --keys held as codes.
struct RunKeys {
  // OpenKeys fills exactly one of the two pointers when it succeeds, and Source() relies on that:
  // without a file it dereferences the list. Both sources live on the heap, so a reference from
  // Source() stays good when the RunKeys itself is moved.
  std::unique_ptr<KeyFile> file;
  std::unique_ptr<KeyStepList> list;
  std::int64_t waitMs = 0;  // the script's pauses together
  KeySource& Source() { return file ? static_cast<KeySource&>(*file) : *list; }
};

// A key file takes precedence over --keys. Either way the whole script is checked here, so a bad
// key is reported before the program starts, and the pauses are summed for the plan.
std::variant<RunKeys, std::string> OpenKeys(const HeadlessOptions& options) {
  RunKeys keys;
  if (options.keysFile) {
    auto file = KeyFile::Open(*options.keysFile);
    if (auto* message = std::get_if<std::string>(&file)) return *message;
    keys.file = std::move(std::get<std::unique_ptr<KeyFile>>(file));
    keys.waitMs = keys.file->TotalWaitMs();
    return keys;
  }
  // With neither option given this is an empty script, which parses to no steps at all.
  const std::string& script = options.keys.value_or("");
  if (script.size() > kKeyFileLimit) return "das Tastenskript in --keys ist länger als " + KeyFileLimitText();
  auto steps = ParseKeySteps(script);
  if (const auto* error = std::get_if<KeyScriptError>(&steps)) return KeyScriptErrorText(*error);
  for (const KeyStep& step : std::get<KeySteps>(steps)) {
    if (step.kind == KeyStep::Kind::kWait) keys.waitMs += step.value;
  }
  keys.list = std::make_unique<KeyStepList>(std::move(std::get<KeySteps>(steps)));
  return keys;
}

using Outputs = std::vector<std::unique_ptr<HeadlessOutput>>;

// Each output asked for, made before the run starts, in the list's order.
std::variant<Outputs, std::string> MakeOutputs(const HeadlessPlan& plan) {
  Outputs outputs;
  for (const HeadlessOutputKind& kind : HeadlessOutputKinds()) {
    // Null means that the option was not given, so no output of this kind is made.
    const std::string* path = plan.options.Output(kind.option);
    if (!path) continue;
    MadeOutput made = kind.make(*path, plan);
    if (auto* message = std::get_if<std::string>(&made)) return *message;
    outputs.push_back(std::move(std::get<std::unique_ptr<HeadlessOutput>>(made)));
  }
  return outputs;
}

// After the run: what failed while it went, then the last bytes of every
// output, and every output put in place, all or nothing.
std::string FinishOutputs(const HeadlessRunContext& run, const RunOutcome& outcome, Outputs& outputs,
                          const KeyFile* keyFile) {
  // Every output is asked before the first one is completed, so a failure during the run returns
  // before anything is put in place.
  for (const auto& output : outputs) {
    if (std::string error = output->Stopped(run, outcome); !error.empty()) return error;
  }
  // A key file that fails midway just hands the program an end of keys, which looks like a normal
  // stop. The failure has to be asked for here.
  if (keyFile && keyFile->Failure()) return *keyFile->Failure();
  // Logged before the loop below, so that an output which records the log still gets this entry
  // before its last bytes are written.
  if (outcome.ended) run.host.LogExit(outcome.exitCode);
  std::vector<CommitStep*> steps;
  for (const auto& output : outputs) {
    if (std::string error = output->Complete(run, outcome); !error.empty()) return error;
    steps.push_back(&output->Step());
  }
  // Reached only when every output has completed; the steps are in the order of the list.
  return CommitAll(steps);
}

int Fail(const std::string& message) {
  std::cerr << "quadrix: " << message << "\n";
  return kRunFailed;
}

}  // namespace

int RunHeadless(const HeadlessOptions& options, const DriverSource& drivers) {
  // Compared before the key file is opened or any output is made, so a clash leaves nothing
  // behind.
  if (const auto clash = ClashingPaths(options)) return Fail(*clash);
  // Declared before the outputs are made, so it is in force while they exist and ends after them.
  const SignalCleanupScope cleanupOnSignal;
  auto keys = OpenKeys(options);
  if (const auto* message = std::get_if<std::string>(&keys)) return Fail(*message);
  const HeadlessPlan plan{options, std::get<RunKeys>(keys).waitMs};
  auto outputs = MakeOutputs(plan);
  if (const auto* message = std::get_if<std::string>(&outputs)) return Fail(*message);

  // The host reads from a source owned by keys, which is declared earlier and therefore outlives
  // it.
  HeadlessHost host(std::get<RunKeys>(keys).Source(), [](std::string_view) {});  // no log kept without --log-out
  ProgramRun program(host, drivers);
  if (options.humanPace) host.SetPace(KeyPace::Human());
  ReadingPace reading(program.pc());
  // The callback holds a reference to reading, so reading must live until the run is over.
  if (options.readingPace) host.SetReadingPause([&reading] { return reading.PauseMs(); });
  // The context below keeps a reference to this flag, not a copy, so the outputs see both changes
  // around Run().
  bool running = false;  // the run can be stopped only from inside it
  SharedTracks tracks(program.pc(), host, options.video.keyTrack);
  const HeadlessRunContext run{plan, program.pc(), host, tracks, running};
  // All outputs join before Run(), so none misses the first key read or the first log entry.
  for (const auto& output : std::get<Outputs>(outputs)) output->Attach(run);

  running = true;
  const RunOutcome outcome = program.Run();
  running = false;

  const std::string failure =
      FinishOutputs(run, outcome, std::get<Outputs>(outputs), std::get<RunKeys>(keys).file.get());
  if (!failure.empty()) return Fail(failure);
  ReportFailure(outcome);
  // A run that stopped without the program ending, for example at the end of the keys, counts as
  // success.
  return outcome.ended ? outcome.exitCode : 0;
}

}  // namespace quadrix

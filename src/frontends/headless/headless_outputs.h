// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The outputs of a headless run, as one list: each kind of output is one
// entry with its option, how its path is compared with the others', its
// lines of --help and how it is made. The command line's options, the
// check that no two outputs land on one file, --help and the order in
// which the outputs are completed and put in place all come from the list.
// A new kind of output is one entry and the HeadlessOutput that writes it.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "frontends/common/pending_output.h"
#include "frontends/common/run_program.h"
#include "frontends/headless/headless_host.h"
#include "frontends/headless/headless_options.h"
#include "frontends/headless/lesson_track.h"

namespace quadrix {

// What the outputs are made for: the options and what the key script's
// pauses alone add up to.
struct HeadlessPlan {
  const HeadlessOptions& options;
  std::int64_t scriptWaitMs = 0;
};

// What several outputs of a run share: the lesson track (subtitles,
// chapters), made when the first one asks for it.
class SharedTracks {
 public:
  SharedTracks(const Pc& pc, HeadlessHost& host, bool keyTrack) : pc_(pc), host_(host), keyTrack_(keyTrack) {}
  // Made and told the clock at the first call, before whatever asks next.
  LessonTrack& Lesson();
  // The run ended at endMs: the lesson track, where there is one, finished there once.
  void Finish(std::int64_t endMs);

 private:
  const Pc& pc_;
  HeadlessHost& host_;
  bool keyTrack_;
  std::unique_ptr<LessonTrack> lesson_;
  bool finished_ = false;
};

// What an output sees of the run it belongs to.
struct HeadlessRunContext {
  const HeadlessPlan& plan;
  const Pc& pc;
  HeadlessHost& host;
  SharedTracks& tracks;
  const bool& running;  // the program is running: an output may stop it (RunStopped)

  const HeadlessOptions& options() const { return plan.options; }
  // Where the run ends for a viewer: a program that ended by itself left its
  // last screen without a key read to wait at, and a video's viewer gets the
  // same pause at the end as before a key.
  std::int64_t EndMs(const RunOutcome& outcome) const {
    return host.ElapsedMs() + (outcome.ended && plan.options.humanPace ? KeyPace::Human().atEndMs : 0);
  }
};

// One output of a run, made before the run starts.
class HeadlessOutput {
 public:
  virtual ~HeadlessOutput() = default;
  // Joins the run before it starts: a log's sink, a trace before every key
  // read, a video's clock.
  virtual void Attach(const HeadlessRunContext& run) { (void)run; }
  // Once the run has stopped: what failed while it went, else "".
  [[nodiscard]] virtual std::string Stopped(const HeadlessRunContext& run, const RunOutcome& outcome) {
    (void)run;
    (void)outcome;
    return "";
  }
  // Its last bytes, after the run's end is logged; the message on failure, else "".
  [[nodiscard]] virtual std::string Complete(const HeadlessRunContext& run, const RunOutcome& outcome) = 0;
  // What puts it in place.
  virtual CommitStep& Step() = 0;
};

using MadeOutput = std::variant<std::unique_ptr<HeadlessOutput>, std::string>;

enum class OutputPath {
  kFile,    // one file: no other output and not the key file
  kFolder,  // a folder whose files it replaces: no other output inside it
};

struct HeadlessOutputKind {
  std::string_view option;     // "--screen-out"
  std::string_view valueName;  // "DATEI": what the option's value is, in the usage message
  OutputPath path;
  std::string_view germanHelp;  // its lines of --help (app/usage_text.cpp), each ending in a newline
  std::string_view englishHelp;
  // Makes it for the path given, or says why it cannot be made (one line,
  // without "quadrix: ").
  MadeOutput (*make)(const std::string& path, const HeadlessPlan& plan);
};

// In the order the outputs are made, completed and put in place.
std::span<const HeadlessOutputKind> HeadlessOutputKinds();

}  // namespace quadrix

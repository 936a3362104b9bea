#include "frontends/headless/headless_run.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>

#include "frontends/common/run_program.h"
#include "frontends/headless/headless_host.h"
#include "render/screen_picture.h"
#include "frontends/headless/screen_state.h"

namespace quadrix {
namespace {

bool WriteTextFile(const std::string& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  file.flush();
  if (!file) {
    std::cerr << "quadrix: " << path << " kann nicht geschrieben werden\n";
    return false;
  }
  return true;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// Writes DIR/NNNNNN.json (and .png) before every key read.
class Tracer {
 public:
  Tracer(const std::string& directory, bool withPng, const Pc& pc, const HeadlessHost& host)
      : directory_(directory), withPng_(withPng), pc_(pc), host_(host) {}

  void operator()() {
    char name[16];
    std::snprintf(name, sizeof name, "%06d", ++count_);
    const std::filesystem::path base = directory_ / name;
    WriteTextFile(base.string() + ".json", ScreenStateJson(pc_, RunOutcome{}, host_.ElapsedMs()));
    if (withPng_) {
      const std::string error = WriteScreenPng(pc_, base.string() + ".png");
      if (!error.empty()) std::cerr << "quadrix: " << error << "\n";
    }
  }

 private:
  std::filesystem::path directory_;
  bool withPng_;
  const Pc& pc_;
  const HeadlessHost& host_;
  int count_ = 0;
};

}  // namespace

int RunHeadless(const HeadlessOptions& options, const KeyCodes& keys, const DriverSource& drivers) {
  if (options.traceDir) {
    // Only the last folder is made: a mistyped parent is reported, not built.
    std::error_code error;
    std::filesystem::create_directory(*options.traceDir, error);
    if (error) {
      std::cerr << "quadrix: das Verzeichnis " << *options.traceDir << " kann nicht angelegt werden\n";
      return 2;
    }
  }

  HeadlessHost host(keys);
  ProgramRun run(host, drivers);
  Pc& pc = run.pc();
  if (options.traceDir) host.SetBeforeKeyRead(Tracer(*options.traceDir, options.tracePng, pc, host));

  const RunOutcome outcome = run.Run();
  if (outcome.ended) host.LogExit(outcome.exitCode);

  bool written = true;
  if (options.screenOut) written &= WriteTextFile(*options.screenOut, ScreenStateJson(pc, outcome, host.ElapsedMs()));
  if (options.pngOut) {
    const std::string error = WriteScreenPng(pc, *options.pngOut);
    if (!error.empty()) {
      std::cerr << "quadrix: " << error << "\n";
      written = false;
    }
  }
  if (options.logOut) written &= WriteTextFile(*options.logOut, JoinLines(host.Events()));
  if (!written) return 2;
  return outcome.ended ? outcome.exitCode : 0;
}

}  // namespace quadrix

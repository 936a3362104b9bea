// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs the whole program, or one procedure, headless on a key script and
// keeps the PC and the program state as they stood when the run stopped.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/common/driver_directory.h"
#include "frontends/headless/headless_host.h"
#include "platform/pc.h"
#include "program/program.h"

namespace quadrix::testing {

// Keys from the start of the program to the main menu: the SPACE that ends
// the splash is the one the disclaimer's SPACE wait reads.
inline constexpr std::string_view kToMenu = " ";

// A form's entries as typed, separated by commas, each ended with Enter:
// "1,-2" gives "1{Enter}-2{Enter}".
std::string ScriptOf(std::string_view entries);

class Session {
 public:
  Session();  // graphics files from ./DRV (the tests run in the build directory)
  explicit Session(const DriverSource& drivers);
  ~Session();

  // The whole program from the start; returns when it ended or asked for a
  // key the script does not have. A bad script fails the test.
  void Run(std::string_view keyScript);
  // One procedure on a fresh PC and program state.
  void RunProcedure(const std::function<void(Program&)>& procedure, std::string_view keyScript);

  bool Ended() const { return ended_; }
  int ExitCode() const { return exitCode_; }
  Pc& pc() { return *pc_; }
  Program& program() { return *program_; }
  const TextConsole& text() const { return pc_->text; }

  std::string Row(int row) const;                             // 80 characters, UTF-8
  std::string Text(int column, int row, int length) const;    // UTF-8
  std::string ForegroundRow(int row) const;                   // 80 hex digits
  std::string BackgroundRow(int row) const;                   // 80 digits 0-7
  std::string BlinkRow(int row) const;                        // 80 of 0/1
  int CountPixels(int colour) const;                          // graphics screen
  const std::vector<HostEvent>& Events() const { return host_->Events(); }
  int CountEvents(HostEvent::Kind kind) const;
  std::vector<int> Delays() const;
  std::vector<int> Tones() const;
  std::vector<int> KeysRead() const;
  std::int64_t ElapsedMs() const { return host_->ElapsedMs(); }

 private:
  void Start(std::string_view keyScript);

  std::unique_ptr<DriverDirectory> ownDrivers_;
  const DriverSource* drivers_;
  std::unique_ptr<HeadlessHost> host_;
  std::unique_ptr<Pc> pc_;
  std::unique_ptr<Program> program_;
  bool ended_ = false;
  int exitCode_ = 0;
};

// Compares the whole text screen with rows written as they look: each row's
// 80 columns followed by "|", so that trailing blanks can be seen.
void ExpectScreen(const Session& session, std::initializer_list<std::string_view> rows);

}  // namespace quadrix::testing

namespace quadrix {
// gtest prints an event as its log line.
inline void PrintTo(const HostEvent& event, std::ostream* out) { *out << ToJson(event); }
}  // namespace quadrix

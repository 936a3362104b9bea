// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <variant>

#include "frontends/common/run_program.h"
#include "frontends/headless/key_script.h"
#include "platform/cp437.h"

namespace quadrix::testing {
namespace {

// Runs the whole program or a single procedure without a display, fed by a key script, and lets a
// test look at what is left. Each run goes through Start, which builds a new host, PC and program,
// so nothing on the screen or in the event record carries over from the run before. Afterwards the
// accessors read the text cells and pixels from the PC, and the tones, keys and delays from the
// host's events.
std::vector<int> ValuesOf(const std::vector<HostEvent>& events, HostEvent::Kind kind) {
  std::vector<int> values;
  for (const HostEvent& event : events) {
    if (event.kind == kind) values.push_back(event.value);
  }
  return values;
}

}  // namespace

// Each comma becomes an Enter and one more closes the script: "2,3" gives "2{Enter}3{Enter}". A
// decimal comma therefore can't be passed through here.
std::string ScriptOf(std::string_view entries) {
  std::string script;
  for (const char c : entries) script += c == ',' ? std::string("{Enter}") : std::string(1, c);
  return script + "{Enter}";
}

Session::Session()
    : ownDrivers_(std::make_unique<DriverDirectory>(std::vector<std::filesystem::path>{"DRV"})),
      drivers_(ownDrivers_.get()) {
  Start("");
}

// Only the address is kept, so the caller's drivers must outlive the session.
Session::Session(const DriverSource& drivers) : drivers_(&drivers) { Start(""); }

Session::~Session() = default;

void Session::Start(std::string_view keyScript) {
  auto parsed = ParseKeyScript(keyScript);
  // A faulty script fails the test but doesn't stop it: the run goes on with no keys, and std::get
  // below still finds KeyCodes. The message is written first because error points into parsed.
  if (const auto* error = std::get_if<KeyScriptError>(&parsed)) {
    ADD_FAILURE() << "key script, position " << error->position << ": " << error->message;
    parsed = KeyCodes{};
  }
  // The old program and PC go before their host is replaced, since each was built on a reference
  // to the next.
  program_.reset();
  pc_.reset();
  host_ = std::make_unique<HeadlessHost>(std::get<KeyCodes>(parsed));
  pc_ = std::make_unique<Pc>(*host_, *drivers_);
  program_ = std::make_unique<Program>(*pc_);
  ended_ = false;
  exitCode_ = 0;
}

void Session::Run(std::string_view keyScript) {
  Start(keyScript);
  const RunOutcome outcome = RunProgram(*program_);
  ended_ = outcome.ended;
  exitCode_ = outcome.exitCode;
}

void Session::RunProcedure(const std::function<void(Program&)>& procedure, std::string_view keyScript) {
  Start(keyScript);
  // A normal return and ProgramExit both count as ended; RunStopped means the run was cut off
  // before that.
  try {
    procedure(*program_);
    ended_ = true;
  } catch (const ProgramExit& exit) {
    ended_ = true;
    exitCode_ = exit.code;
  } catch (const RunStopped&) {
    ended_ = false;
  }
}

std::string Session::Row(int row) const { return text().RowText(row); }

std::string Session::Text(int column, int row, int length) const {
  std::string codes;
  // Columns count from 1 and the text stops at the right edge, so 20 cells from column 70 yield
  // only 11.
  for (int c = column; c < column + length && c <= TextConsole::kColumns; ++c) {
    codes += static_cast<char>(text().At(c, row).code);
  }
  return Cp437ToUtf8(codes);
}

std::string Session::ForegroundRow(int row) const {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string digits;
  // Column c stands at index c - 1, one hexadecimal digit per cell.
  for (int c = 1; c <= TextConsole::kColumns; ++c) digits += kHex[text().At(c, row).Foreground()];
  return digits;
}

std::string Session::BackgroundRow(int row) const {
  std::string digits;
  for (int c = 1; c <= TextConsole::kColumns; ++c) digits += static_cast<char>('0' + text().At(c, row).Background());
  return digits;
}

std::string Session::BlinkRow(int row) const {
  std::string digits;
  for (int c = 1; c <= TextConsole::kColumns; ++c) digits += text().At(c, row).Blinks() ? '1' : '0';
  return digits;
}

int Session::CountPixels(int colour) const {
  int count = 0;
  for (std::uint8_t pixel : pc_->graphics.Pixels()) count += pixel == colour;
  return count;
}

std::vector<int> Session::Tones() const { return ValuesOf(host_->Events(), HostEvent::Kind::kTone); }

std::vector<int> Session::KeysRead() const { return ValuesOf(host_->Events(), HostEvent::Kind::kKey); }

std::vector<int> Session::Delays() const { return ValuesOf(host_->Events(), HostEvent::Kind::kDelay); }

void ExpectScreen(const Session& session, std::initializer_list<std::string_view> rows) {
  // A failed ASSERT leaves only this function; the calling test goes on.
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(TextConsole::kRows)) << "an expected screen has 25 rows";
  int row = 1;
  for (const std::string_view line : rows) {
    ASSERT_TRUE(line.ends_with('|')) << "row " << row << " has no end mark";
    const std::string_view text = line.substr(0, line.size() - 1);
    // Counted in CP437, where a cell is one byte; in UTF-8 a frame character such as ║ takes
    // three.
    ASSERT_EQ(Utf8ToCp437(text).size(), static_cast<std::size_t>(TextConsole::kColumns))
        << "row " << row << " is not 80 columns wide";
    EXPECT_EQ(session.Row(row), text) << "row " << row;
    ++row;
  }
}

int Session::CountEvents(HostEvent::Kind kind) const {
  const std::vector<HostEvent>& events = host_->Events();
  return static_cast<int>(
      std::count_if(events.begin(), events.end(), [kind](const HostEvent& event) { return event.kind == kind; }));
}

}  // namespace quadrix::testing

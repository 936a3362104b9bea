#include "support/session.h"

#include <gtest/gtest.h>

#include <variant>

#include "frontends/common/run_program.h"
#include "frontends/headless/key_script.h"
#include "platform/cp437.h"

namespace quadrix::testing {
namespace {

int NumberAfter(const std::string& event, const std::string& field) {
  const std::size_t at = event.find("\"" + field + "\":");
  if (at == std::string::npos) return -1;
  return std::stoi(event.substr(at + field.size() + 3));
}

}  // namespace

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

Session::Session(const DriverSource& drivers) : drivers_(&drivers) { Start(""); }

Session::~Session() = default;

void Session::Start(std::string_view keyScript) {
  auto parsed = ParseKeyScript(keyScript);
  if (const auto* error = std::get_if<KeyScriptError>(&parsed)) {
    ADD_FAILURE() << "key script, position " << error->position << ": " << error->message;
    parsed = KeyCodes{};
  }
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
  for (int c = column; c < column + length && c <= TextConsole::kColumns; ++c) {
    codes += static_cast<char>(text().At(c, row).code);
  }
  return Cp437ToUtf8(codes);
}

std::string Session::ForegroundRow(int row) const {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string digits;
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

std::vector<int> Session::Tones() const {
  std::vector<int> tones;
  for (const std::string& event : host_->Events()) {
    if (const int hertz = NumberAfter(event, "tone"); hertz >= 0) tones.push_back(hertz);
  }
  return tones;
}

std::vector<int> Session::KeysRead() const {
  std::vector<int> keys;
  for (const std::string& event : host_->Events()) {
    if (const int code = NumberAfter(event, "key"); code >= 0) keys.push_back(code);
  }
  return keys;
}

}  // namespace quadrix::testing

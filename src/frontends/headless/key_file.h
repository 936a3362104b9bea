// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A key script from a file. It is checked to its end before the run starts
// (bad keys, a read error, more than kKeyFileLimit bytes: a message, and the
// program does not start), then read again a piece at a time while the
// program asks for keys, so that memory stays flat however long it is. What
// cannot be read twice (a pipe, a device) is copied to an unnamed temporary
// file while it is checked.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "frontends/headless/headless_host.h"
#include "frontends/headless/key_script.h"
#include "system/input_file.h"

namespace quadrix {

inline constexpr std::size_t kKeyFileLimit = std::size_t{16} << 20;

// "16 MiB": the limit as the messages say it.
std::string KeyFileLimitText();
// "Tastenskript, Zeichen N: …": what is wrong with a key script, and where.
std::string KeyScriptErrorText(const KeyScriptError& error);

class KeyFile : public KeySource {
 public:
  // The checked file, or the message (one line, without "quadrix: ") that says what is wrong.
  static std::variant<std::unique_ptr<KeyFile>, std::string> Open(const std::string& path);
  ~KeyFile() override;

  KeyStep Next() override;
  // The script's pauses ({Wait:…}) together, as the check found them.
  std::int64_t TotalWaitMs() const { return totalWaitMs_; }
  // Set when the file no longer read as it did when it was checked.
  const std::optional<std::string>& Failure() const { return failure_; }

 private:
  class Bytes;
  KeyFile(std::string path, InputFile input);

  std::string path_;
  InputFile input_;
  std::unique_ptr<Bytes> bytes_;
  std::unique_ptr<KeyScriptReader> reader_;
  std::optional<std::uint8_t> pending_;  // the scan code after a 0
  std::optional<std::string> failure_;
  std::int64_t totalWaitMs_ = 0;
};

}  // namespace quadrix

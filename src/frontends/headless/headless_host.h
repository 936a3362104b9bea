#pragma once
// The headless front-end's host: keys from a script, a virtual clock, and an
// event log. Every delay advances virtual time at once, so a run takes as long
// as its computing does. The run stops (RunStopped) when the program asks for
// a key and the script has none left.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "frontends/headless/key_script.h"
#include "platform/host.h"
#include "platform/keyboard.h"

namespace quadrix {

class HeadlessHost : public Host {
 public:
  explicit HeadlessHost(KeyCodes keys) : keys_(std::move(keys)) {}

  void WaitForKey(KeyQueue& queue) override;
  void PollKeys(KeyQueue& queue) override;
  void BeforeKeyRead() override;
  void KeyRead(std::uint8_t code) override;
  void Delay(int milliseconds) override;
  void Tone(int hertz) override;
  void Silence() override;
  void OnScreenEvent(ScreenEvent event) override;

  // Called before every key read (the trace directory).
  void SetBeforeKeyRead(std::function<void()> hook) { beforeKeyRead_ = std::move(hook); }
  void LogExit(int code);

  std::int64_t ElapsedMs() const { return elapsedMs_; }
  // One JSON object a line, in order: {"t":0,"textMode":"co80"}, {"t":5,"key":49}, …
  const std::vector<std::string>& Events() const { return events_; }

  // How often the key-pending test may answer "not pending" once the script
  // is exhausted before the run stops: a few hundred splash cycles.
  static constexpr int kIdlePollLimit = 500;

 private:
  void Log(const std::string& field);

  KeyCodes keys_;
  std::size_t nextKey_ = 0;
  int idlePolls_ = 0;
  std::int64_t elapsedMs_ = 0;
  std::vector<std::string> events_;
  std::function<void()> beforeKeyRead_;
};

}  // namespace quadrix

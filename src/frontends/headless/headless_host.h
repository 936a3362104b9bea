#pragma once
// The headless front-end's host: keys from a script, a virtual clock, and an
// event log. Every delay advances virtual time at once, so a run takes as long
// as its computing does. The run stops (RunStopped) when the program asks for
// a key and the script has none left.
//
// The event log goes to a sink line by line as it happens; without one it is
// kept in memory for the tests to read.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/headless/key_script.h"
#include "platform/host.h"
#include "platform/keyboard.h"

namespace quadrix {

// Where a run's keys come from, one code at a time.
class KeySource {
 public:
  virtual ~KeySource() = default;
  virtual std::optional<std::uint8_t> NextCode() = 0;  // nullopt: no key left
};

class KeyCodeList : public KeySource {
 public:
  explicit KeyCodeList(KeyCodes codes) : codes_(std::move(codes)) {}
  std::optional<std::uint8_t> NextCode() override;

 private:
  KeyCodes codes_;
  std::size_t next_ = 0;
};

// One entry of the event log: what happened at virtual time t.
struct HostEvent {
  enum class Kind { kTextMode, kGraphicsOpened, kGraphicsClosed, kKey, kDelay, kTone, kSilence, kExit };
  std::int64_t t = 0;
  Kind kind = Kind::kTextMode;
  int value = 0;  // the key code, the delay in ms, the tone in Hz or the exit code
  bool operator==(const HostEvent&) const = default;
};

// The event as a line of the log: {"t":0,"textMode":"co80"}, {"t":5,"key":49}, …
std::string ToJson(const HostEvent& event);

// Receives each line of the event log (without its newline).
using EventSink = std::function<void(std::string_view line)>;

class HeadlessHost : public Host {
 public:
  explicit HeadlessHost(KeyCodes keys) : ownKeys_(std::make_unique<KeyCodeList>(std::move(keys))), keys_(*ownKeys_) {}
  HeadlessHost(KeySource& keys, EventSink events) : keys_(keys), sink_(std::move(events)) {}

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
  // In order (empty when the log goes to a sink).
  const std::vector<HostEvent>& Events() const { return events_; }

  // How often the key-pending test may answer "not pending" once the script
  // is exhausted before the run stops: a few hundred splash cycles.
  static constexpr int kIdlePollLimit = 500;

 private:
  void Log(HostEvent::Kind kind, int value = 0);

  std::unique_ptr<KeySource> ownKeys_;
  KeySource& keys_;
  EventSink sink_;
  int idlePolls_ = 0;
  std::int64_t elapsedMs_ = 0;
  std::vector<HostEvent> events_;
  std::function<void()> beforeKeyRead_;
};

}  // namespace quadrix

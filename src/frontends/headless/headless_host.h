// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The headless front-end's host: keys from a script, a virtual clock, and an
// event log. Every delay advances virtual time at once, so a run takes as long
// as its computing does. The run stops (RunStopped) when the program asks for
// a key and the script has none left.
//
// A pause in the script ({Wait:…}) and the pace of a video's typing run the
// virtual clock before the next key: from the moment the program asks for
// it, the key arrives that much later. A key read waits the pause out at
// once; the key-pending test answers "not pending" until the program's own
// delays have let the time pass (the splash screen goes on meanwhile).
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

// Where a run's keys come from, one code or pause at a time.
class KeySource {
 public:
  virtual ~KeySource() = default;
  virtual KeyStep Next() = 0;  // kEnd: no key left
};

class KeyStepList : public KeySource {
 public:
  explicit KeyStepList(KeySteps steps) : steps_(std::move(steps)) {}
  explicit KeyStepList(const KeyCodes& codes);
  KeyStep Next() override;

 private:
  KeySteps steps_;
  std::size_t next_ = 0;
};

// The pauses a video's typing makes before each key, so that a viewer can
// follow (--video-pace=human); all 0: the keys come at once.
struct KeyPace {
  int perKeyMs = 0;         // before a key
  int newScreenMs = 0;      // before the first key after SPACE or Enter, and the script's first
  int beforeEnterMs = 0;    // before Enter
  int beforeSpaceMs = 0;    // before SPACE, which leaves a picture or a "Drücke SPACE"
  int atEndMs = 0;          // after the last key, on the screen where the run stops
  static constexpr KeyPace Human() { return {150, 1200, 600, 2500, 2000}; }
};

// Told how the virtual clock and the speaker go, for a recording of the run.
class ClockObserver {
 public:
  virtual ~ClockObserver() = default;
  // Virtual time runs from fromMs to toMs with the screen as it stands.
  virtual void ClockRuns(std::int64_t fromMs, std::int64_t toMs) = 0;
  // The speaker sounds at hertz from now on; 0 is silence.
  virtual void SpeakerSet(int hertz) = 0;
  // The program is about to wait for a key, at atMs, the screen as it stands.
  virtual void KeyWaiting(std::int64_t /*atMs*/) {}
  // The program read this key code at atMs.
  virtual void KeyPressed(std::uint8_t /*code*/, std::int64_t /*atMs*/) {}
};

// The pause a reader needs for the text that appeared since the last key
// (--video-pace=reading); asked once before each key and at the end.
using ReadingPause = std::function<std::int64_t()>;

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
  explicit HeadlessHost(const KeyCodes& keys) : ownKeys_(std::make_unique<KeyStepList>(keys)), keys_(*ownKeys_) {}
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
  void SetPace(const KeyPace& pace) { pace_ = pace; }
  // Observers are told in the order they were added.
  void AddClockObserver(ClockObserver* observer) { observers_.push_back(observer); }
  // Before each key, at least this pause on top of the pace's.
  void SetReadingPause(ReadingPause pause) { readingPause_ = std::move(pause); }
  // Where the event log goes from now on.
  void SetEventSink(EventSink events) { sink_ = std::move(events); }
  void LogExit(int code);

  std::int64_t ElapsedMs() const { return elapsedMs_; }
  // In order (empty when the log goes to a sink).
  const std::vector<HostEvent>& Events() const { return events_; }

  // How often the key-pending test may answer "not pending" in a row before
  // something gives: once the script is exhausted, the run stops (a few
  // hundred splash cycles); while a key's pause runs and no time passes
  // between the tests, the pause ends and the key comes.
  static constexpr int kIdlePollLimit = 500;

 private:
  // The next key of the script with the pause before it, taken from the
  // script once and kept until the program gets the key.
  struct NextKey {
    bool taken = false;
    bool end = false;  // no key left
    std::uint8_t code = 0;
    std::int64_t pauseMs = 0;
    std::optional<std::int64_t> readyAtMs;  // set when the program first asks
  };

  void Log(HostEvent::Kind kind, int value = 0);
  // Takes the next key from the script and starts its pause.
  NextKey& Upcoming();
  std::int64_t PaceBefore(std::uint8_t code);
  void RunClock(std::int64_t ms);

  std::unique_ptr<KeySource> ownKeys_;
  KeySource& keys_;
  EventSink sink_;
  KeyPace pace_;
  std::vector<ClockObserver*> observers_;
  ReadingPause readingPause_;
  NextKey next_;
  std::optional<std::uint8_t> previousCode_;
  int idlePolls_ = 0;
  int stalledPolls_ = 0;
  std::int64_t lastPollMs_ = -1;
  std::int64_t elapsedMs_ = 0;
  std::vector<HostEvent> events_;
  std::function<void()> beforeKeyRead_;
};

}  // namespace quadrix

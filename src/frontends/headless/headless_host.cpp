// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/headless/headless_host.h"

#include <algorithm>
#include <utility>

namespace quadrix {

KeyStepList::KeyStepList(const KeyCodes& codes) {
  for (const std::uint8_t code : codes) steps_.push_back(KeyStep::Code(code));
}

// An exhausted list can be asked again: it answers with a default step each time and does not
// move.
KeyStep KeyStepList::Next() {
  if (next_ == steps_.size()) return {};
  return steps_[next_++];
}

// The order of the tests decides: Enter and SPACE have their own pause even as the first key of a
// screen. With KeyPace::Human() the keys 1, Enter, 2, 3 wait 1200, 600, 1200 and 150 ms.
std::int64_t HeadlessHost::PaceBefore(std::uint8_t code) {
  const std::optional<std::uint8_t> previous = std::exchange(previousCode_, code);
  // The first key has no previous code, and an empty optional does not equal 0, so it is not taken
  // for a second code.
  if (previous == 0) return 0;  // the scan code of a key without a character: the same key
  if (code == keycode::kEnter) return pace_.beforeEnterMs;
  if (code == keycode::kSpace) return pace_.beforeSpaceMs;
  if (!previous || previous == keycode::kEnter || previous == keycode::kSpace) return pace_.newScreenMs;
  return pace_.perKeyMs;
}

// Safe to call on every poll: the script moves on only after the caller has cleared `taken` by
// handing the key over.
HeadlessHost::NextKey& HeadlessHost::Upcoming() {
  if (!next_.taken) {
    next_ = NextKey{};
    next_.taken = true;
    KeyStep step = keys_.Next();
    for (; step.kind == KeyStep::Kind::kWait; step = keys_.Next()) next_.pauseMs += step.value;
    std::int64_t pace = 0;
    // Read before PaceBefore, which overwrites previousCode_.
    const bool secondCode = previousCode_ == 0;  // of a key that gives two
    if (step.kind == KeyStep::Kind::kEnd) {
      next_.end = true;
      pace = pace_.atEndMs;
    } else {
      next_.code = static_cast<std::uint8_t>(step.value);
      pace = PaceBefore(next_.code);
    }
    // The reader's pause counts the text since the last key, the typing's too.
    if (readingPause_ && !secondCode) pace = std::max(pace, readingPause_());
    // Script waits add up, while the pace and the reading pause compete: a wait of 500 ms, a pace
    // of 150 and a reading pause of 900 make 1400 ms.
    next_.pauseMs += pace;
  }
  if (!next_.readyAtMs) next_.readyAtMs = elapsedMs_ + next_.pauseMs;
  return next_;
}

void HeadlessHost::WaitForKey(KeyQueue& queue) {
  NextKey& next = Upcoming();
  // The pause runs before the end is tested, so the last screen also stands for its atEndMs.
  if (*next.readyAtMs > elapsedMs_) RunClock(*next.readyAtMs - elapsedMs_);
  if (next.end) throw RunStopped{};
  queue.PushCode(next.code);
  next.taken = false;
}

void HeadlessHost::PollKeys(KeyQueue& queue) {
  NextKey& next = Upcoming();
  if (next.end) {
    // No key can follow the end, so the count needs no reset: 500 polls return without a key and
    // the next one stops the run.
    if (++idlePolls_ > kIdlePollLimit) throw RunStopped{};
    return;
  }
  if (*next.readyAtMs > elapsedMs_) {
    // A loop that tests for a key without letting time pass would never see
    // the pause end: after a while the key comes anyway.
    stalledPolls_ = elapsedMs_ == lastPollMs_ ? stalledPolls_ + 1 : 0;
    lastPollMs_ = elapsedMs_;
    // The first poll at a new time counts as 0, so 501 polls at one unchanged time return without
    // a key; the next runs the rest of the pause and delivers it.
    if (stalledPolls_ <= kIdlePollLimit) return;
    RunClock(*next.readyAtMs - elapsedMs_);
  }
  queue.PushCode(next.code);
  next.taken = false;
}

void HeadlessHost::RunClock(std::int64_t ms) {
  // Observers hear of the stretch before elapsedMs_ moves, so ElapsedMs() still gives its start
  // while they are told.
  for (ClockObserver* observer : observers_) observer->ClockRuns(elapsedMs_, elapsedMs_ + ms);
  elapsedMs_ += ms;
}

void HeadlessHost::BeforeKeyRead() {
  for (ClockObserver* observer : observers_) observer->KeyWaiting(elapsedMs_);
  if (beforeKeyRead_) beforeKeyRead_();
}

void HeadlessHost::KeyRead(std::uint8_t code) {
  Log(HostEvent::Kind::kKey, code);
  for (ClockObserver* observer : observers_) observer->KeyPressed(code, elapsedMs_);
}

void HeadlessHost::Delay(int milliseconds) {
  // Logged before the clock runs, so the entry carries the start: a delay of 20 ms begun at 100 is
  // logged with t 100, and the next event with t 120.
  Log(HostEvent::Kind::kDelay, milliseconds);
  // Zero and negative delays are logged but never move the clock, so virtual time cannot run
  // backwards.
  if (milliseconds > 0) RunClock(milliseconds);
}

void HeadlessHost::Tone(int hertz) {
  Log(HostEvent::Kind::kTone, hertz);
  for (ClockObserver* observer : observers_) observer->SpeakerSet(hertz);
}

void HeadlessHost::Silence() {
  Log(HostEvent::Kind::kSilence);
  for (ClockObserver* observer : observers_) observer->SpeakerSet(0);
}

void HeadlessHost::OnScreenEvent(ScreenEvent event) {
  switch (event) {
    case ScreenEvent::kTextModeSet: Log(HostEvent::Kind::kTextMode); break;
    case ScreenEvent::kGraphicsOpened: Log(HostEvent::Kind::kGraphicsOpened); break;
    case ScreenEvent::kGraphicsClosed: Log(HostEvent::Kind::kGraphicsClosed); break;
  }
}

void HeadlessHost::LogExit(int code) { Log(HostEvent::Kind::kExit, code); }

void HeadlessHost::Log(HostEvent::Kind kind, int value) {
  const HostEvent event{.t = elapsedMs_, .kind = kind, .value = value};
  // A sink may throw RunStopped, as that of --log-out does; the caller then ends here and its
  // observers are not told of the event.
  if (sink_) sink_(ToJson(event));
  else events_.push_back(event);
}

std::string ToJson(const HostEvent& event) {
  std::string field;
  switch (event.kind) {
    case HostEvent::Kind::kTextMode: field = "\"textMode\":\"co80\""; break;
    case HostEvent::Kind::kGraphicsOpened: field = "\"graphics\":\"open\""; break;
    case HostEvent::Kind::kGraphicsClosed: field = "\"graphics\":\"close\""; break;
    case HostEvent::Kind::kKey: field = "\"key\":" + std::to_string(event.value); break;
    case HostEvent::Kind::kDelay: field = "\"delay\":" + std::to_string(event.value); break;
    case HostEvent::Kind::kTone: field = "\"tone\":" + std::to_string(event.value); break;
    case HostEvent::Kind::kSilence: field = "\"silence\":true"; break;
    case HostEvent::Kind::kExit: field = "\"exit\":" + std::to_string(event.value); break;
  }
  return "{\"t\":" + std::to_string(event.t) + "," + field + "}";
}

}  // namespace quadrix

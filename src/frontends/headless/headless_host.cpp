#include "frontends/headless/headless_host.h"

namespace quadrix {

std::optional<std::uint8_t> KeyCodeList::NextCode() {
  if (next_ == codes_.size()) return std::nullopt;
  return codes_[next_++];
}

void HeadlessHost::WaitForKey(KeyQueue& queue) {
  const std::optional<std::uint8_t> code = keys_.NextCode();
  if (!code) throw RunStopped{};
  queue.PushCode(*code);
}

void HeadlessHost::PollKeys(KeyQueue& queue) {
  if (const std::optional<std::uint8_t> code = keys_.NextCode()) {
    queue.PushCode(*code);
    return;
  }
  if (++idlePolls_ > kIdlePollLimit) throw RunStopped{};
}

void HeadlessHost::BeforeKeyRead() {
  if (beforeKeyRead_) beforeKeyRead_();
}

void HeadlessHost::KeyRead(std::uint8_t code) { Log(HostEvent::Kind::kKey, code); }

void HeadlessHost::Delay(int milliseconds) {
  Log(HostEvent::Kind::kDelay, milliseconds);
  if (milliseconds > 0) elapsedMs_ += milliseconds;
}

void HeadlessHost::Tone(int hertz) { Log(HostEvent::Kind::kTone, hertz); }

void HeadlessHost::Silence() { Log(HostEvent::Kind::kSilence); }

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

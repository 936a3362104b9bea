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

void HeadlessHost::KeyRead(std::uint8_t code) { Log("\"key\":" + std::to_string(code)); }

void HeadlessHost::Delay(int milliseconds) {
  Log("\"delay\":" + std::to_string(milliseconds));
  if (milliseconds > 0) elapsedMs_ += milliseconds;
}

void HeadlessHost::Tone(int hertz) { Log("\"tone\":" + std::to_string(hertz)); }

void HeadlessHost::Silence() { Log("\"silence\":true"); }

void HeadlessHost::OnScreenEvent(ScreenEvent event) {
  switch (event) {
    case ScreenEvent::kTextModeSet: Log("\"textMode\":\"co80\""); break;
    case ScreenEvent::kGraphicsOpened: Log("\"graphics\":\"open\""); break;
    case ScreenEvent::kGraphicsClosed: Log("\"graphics\":\"close\""); break;
  }
}

void HeadlessHost::LogExit(int code) { Log("\"exit\":" + std::to_string(code)); }

void HeadlessHost::Log(const std::string& field) {
  std::string line = "{\"t\":" + std::to_string(elapsedMs_) + "," + field + "}";
  if (sink_) sink_(line);
  else events_.push_back(std::move(line));
}

}  // namespace quadrix

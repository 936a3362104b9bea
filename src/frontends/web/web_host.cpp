// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/web/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>

#include "frontends/common/square_wave.h"
#include "frontends/headless/key_script_token.h"
#include "frontends/web/page_bridge.h"
#include "platform/cp437.h"
#include "render/palette.h"
#include "render/screen_phases.h"
#include "render/screen_picture.h"

namespace quadrix {
namespace {

std::optional<PcKey> PcKeyOf(int pageKey) {
  const int value = pageKey & 0xFFFFFF;
  switch (static_cast<PageKeyKind>(pageKey >> 24)) {
    case PageKeyKind::kCharacter:
      if (const auto code = UnicodeToCp437(static_cast<char32_t>(value)); code && *code != 0) return PcKey::Char(*code);
      return std::nullopt;
    case PageKeyKind::kCode:
      return PcKey::Char(static_cast<std::uint8_t>(value));
    case PageKeyKind::kExtended:
      return PcKey::Extended(static_cast<std::uint8_t>(value));
  }
  return std::nullopt;
}

}  // namespace

WebHost::WebHost() : startMs_(emscripten_get_now()) {
  std::uint8_t palette[48];
  for (std::size_t i = 0; i < kVgaPalette.size(); ++i) std::copy(kVgaPalette[i].begin(), kVgaPalette[i].end(), palette + 3 * i);
  quadrix_page_setup(palette, SquareWave::kLevel, SquareWave::kFadeMs, SquareWave::kMaxHarmonics);
  if (!link_.Active()) quadrix_page_replay_done();
}

void WebHost::WaitForKey(KeyQueue& queue) {
  if (TypeLinkKey(queue)) return;
  // The program waits, so its screen's text stays as it is until the key;
  // only the blink phase changes the picture meanwhile.
  PublishReading(true);
  for (;;) {
    HandleRequests();
    if (TakeKeys(queue)) return;
    PresentIfChanged();
    quadrix_page_wait(MsUntilPictureChanges());
  }
}

// A key typed ahead is read without a wait: its screen is read out all the same.
void WebHost::BeforeKeyRead() {
  if (!link_.Active()) PublishReading(true);
}

void WebHost::PublishReading(bool atKeyRead) {
  if (program_ == nullptr || (!atKeyRead && pc_->graphics.IsOpen())) return;
  reading_.Publish(*program_);
}

void WebHost::PollKeys(KeyQueue& queue) {
  if (TypeLinkKey(queue)) return;
  PublishReading(false);
  HandleRequests();
  PresentIfChanged();
  if (!TakeKeys(queue)) quadrix_page_wait(0);  // a polling loop must let the page run
}

void WebHost::Delay(int milliseconds) {
  if (link_.Active()) {  // the link's screens as fast as the program goes
    Present();
    return;
  }
  PublishReading(false);
  const double deadline = emscripten_get_now() + std::max(milliseconds, 0);
  for (;;) {
    HandleRequests();
    PresentIfChanged();
    const double left = deadline - emscripten_get_now();
    if (left <= 0) return;
    int timeout = static_cast<int>(left + 0.999);
    if (const int change = MsUntilPictureChanges(); change >= 0) timeout = std::min(timeout, change);
    // Keys stay with the page until the next key read.
    emscripten_sleep(static_cast<unsigned>(timeout));
  }
}

void WebHost::Tone(int hertz) { quadrix_page_tone(hertz); }

void WebHost::Silence() { quadrix_page_tone(0); }

void WebHost::Present() {
  const double now = emscripten_get_now();
  if (now - lastPresentCheckMs_ < kPresentIntervalMs) return;
  HandleRequests();
  if (!link_.Active()) PresentIfChanged();
  quadrix_page_wait(0);
  lastPresentCheckMs_ = emscripten_get_now();
}

void WebHost::ProgramEnded(int exitCode) {
  // Nothing blinks any more: the last screen as its screenshot shows it.
  const IndexedImage last = ScreenPicture(*pc_);
  quadrix_page_show(last.pixels.data(), last.width, last.height);
  quadrix_page_tone(0);
  PublishReading(false);
  quadrix_page_ended(exitCode);
}

bool WebHost::TakeKeys(KeyQueue& queue) {
  bool any = false;
  while (const int pageKey = quadrix_page_take_key()) {
    if (const std::optional<PcKey> key = PcKeyOf(pageKey)) {
      queue.Push(*key);
      quadrix_page_typed(KeyScriptToken(*key).c_str());
      any = true;
    }
  }
  return any;
}

bool WebHost::TypeLinkKey(KeyQueue& queue) {
  const std::optional<PcKey> key = link_.Next();
  if (!key) return false;
  queue.Push(*key);
  quadrix_page_typed(KeyScriptToken(*key).c_str());
  if (!link_.Active()) quadrix_page_replay_done();
  return true;
}

void WebHost::HandleRequests() {
  if (!quadrix_page_take_screenshot_request()) return;
  std::string png;
  if (const std::string error = EncodeScreenPng(*pc_, png); !error.empty()) {
    std::cerr << "quadrix: kein Bildschirmfoto: " << error << "\n";
    return;
  }
  char name[32];
  std::snprintf(name, sizeof name, "quadrix-%04d.png", ++screenshots_);
  quadrix_page_download(reinterpret_cast<const std::uint8_t*>(png.data()), static_cast<int>(png.size()), name);
}

std::int64_t WebHost::ClockMs() const { return static_cast<std::int64_t>(emscripten_get_now() - startMs_); }

int WebHost::MsUntilPictureChanges() const {
  if (pc_->graphics.IsOpen()) return -1;
  return MsUntilPhaseChange(pc_->text, ClockMs());
}

void WebHost::PresentIfChanged() {
  if (pc_->graphics.IsOpen()) {
    if (shown_.graphics && shown_.generation == pc_->graphics.Generation()) return;
    shown_ = {.graphics = true, .generation = pc_->graphics.Generation(), .text = std::nullopt};
    quadrix_page_show(pc_->graphics.Pixels().data(), GraphicsScreen::kWidth, GraphicsScreen::kHeight);
    return;
  }
  RenderText(pc_->text, PhasesAt(pc_->text, ClockMs()), frame_);
  if (!shown_.graphics && shown_.text && *shown_.text == frame_) return;
  shown_ = {.graphics = false, .generation = 0, .text = frame_};
  quadrix_page_show(frame_.pixels.data(), frame_.width, frame_.height);
}

}  // namespace quadrix

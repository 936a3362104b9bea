// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/web/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>

#include "frontends/common/square_wave.h"
#include "frontends/headless/key_script_token.h"
#include "frontends/web/page_bridge.h"
#include "platform/cp437.h"
#include "render/palette.h"
#include "render/screen_phases.h"
#include "render/screen_picture.h"
#include "render/text_renderer.h"

namespace quadrix {
namespace {

// Splits the page's word into kind and value: 0x0300003B is kind 3 with scan code 0x3B. A
// character without a CP437 code, or with code 0, gives nothing, and TakeKeys drops it.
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

WebHost::WebHost() : startMs_(emscripten_get_now()), programMs_(startMs_) {
  replaying_ = link_.Active();  // link_ is built after replaying_
  std::uint8_t palette[48];
  for (std::size_t i = 0; i < kVgaPalette.size(); ++i) std::copy(kVgaPalette[i].begin(), kVgaPalette[i].end(), palette + 3 * i);
  quadrix_page_setup(palette, SquareWave::kLevel, SquareWave::kFadeMs, SquareWave::kMaxHarmonics);
  if (!replaying_) quadrix_page_replay_done();
}

void WebHost::WaitForKey(KeyQueue& queue) {
  if (TypeLinkKey(queue)) return;
  if (replaying_) EndReplay();
  // The program waits, so its screen's text stays as it is until the key;
  // only the blink phase changes the picture meanwhile.
  PublishReading(true);
  // What the program drew belongs to its clock; the blinking meanwhile to
  // no sound: it shows at once.
  double drawnAtMs = SoundNowMs();
  for (;;) {
    HandleRequests();
    if (TakeKeys(queue)) return;
    PresentIfChanged(drawnAtMs);
    drawnAtMs = 0;
    quadrix_page_wait(MsUntilPictureChanges());
    // The program resumes at the moment of the key.
    programMs_ = std::max(programMs_, emscripten_get_now());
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
  PresentIfChanged(SoundNowMs());
  if (!TakeKeys(queue)) quadrix_page_wait(0);  // a polling loop must let the page run
}

void WebHost::Delay(int milliseconds) {
  if (replaying_) {  // the link's screens as fast as the program goes
    Present();
    return;
  }
  PublishReading(false);
  // A delay that woke late shortens the next one, so the program's clock
  // keeps in step with the page's.
  // What the program drew before the delay belongs to its start; what
  // changes by itself meanwhile (blinking) to the moment it changes.
  const double start = SoundNowMs();
  programMs_ = ProgramNowMs() + std::max(milliseconds, 0);
  const double deadline = programMs_;
  for (;;) {
    HandleRequests();
    PresentIfChanged(std::clamp(emscripten_get_now(), start, deadline + kSoundLeadMs));
    const double left = deadline - emscripten_get_now();
    if (left <= 0) return;
    int timeout = static_cast<int>(left + 0.999);
    if (const int change = MsUntilPictureChanges(); change >= 0) timeout = std::min(timeout, change);
    // Keys stay with the page until the next key read.
    emscripten_sleep(static_cast<unsigned>(timeout));
  }
}

void WebHost::Tone(int hertz) {
  if (replaying_) return;  // its delays are skipped: the tone would last no time
  quadrix_page_tone(hertz, SoundNowMs());
}

void WebHost::Silence() { quadrix_page_tone(0, SoundNowMs()); }

double WebHost::ProgramNowMs() {
  programMs_ = std::max(programMs_, emscripten_get_now() - kSoundLeadMs);
  return programMs_;
}

void WebHost::EndReplay() {
  replaying_ = false;
  programMs_ = emscripten_get_now();
  quadrix_page_replay_done();
}

void WebHost::Present() {
  const double now = emscripten_get_now();
  if (now - lastPresentCheckMs_ < kPresentIntervalMs) return;
  HandleRequests();
  if (!replaying_) PresentIfChanged(SoundNowMs());
  quadrix_page_wait(0);
  lastPresentCheckMs_ = emscripten_get_now();
}

void WebHost::ProgramEnded(int exitCode) {
  // Nothing blinks any more: the last screen as its screenshot shows it.
  const IndexedImage last = ScreenPicture(*pc_);
  quadrix_page_show(last.pixels.data(), last.width, last.height, 0, 0, last.width, last.height, SoundNowMs());
  quadrix_page_tone(0, SoundNowMs());
  PublishReading(false);
  quadrix_page_ended(exitCode);
}

// Empties the page's key list. Keys that PcKeyOf rejects do not count, so WaitForKey goes on
// waiting after them.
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
  return true;
}

// Asking also clears the request, so a failed picture is reported once and not tried again. The
// number grows only after a successful encoding; the first file is quadrix-0001.png.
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

WebHost::Shown WebHost::CurrentScreen() const {
  Shown screen{.valid = true};
  if (pc_->graphics.IsOpen()) {
    screen.graphics = true;
    screen.generation = pc_->graphics.Generation();
    return screen;
  }
  std::size_t i = 0;
  for (int row = 1; row <= TextConsole::kRows; ++row) {
    for (int column = 1; column <= TextConsole::kColumns; ++column) screen.cells[i++] = pc_->text.At(column, row);
  }
  screen.cursor = pc_->text.Cursor();
  const TextRenderOptions phases = PhasesAt(pc_->text, ClockMs());
  screen.blinkVisible = phases.blinkVisible;
  screen.cursorVisible = phases.cursorVisible;
  return screen;
}

void WebHost::PresentIfChanged(double atMs) {
  const Shown screen = CurrentScreen();
  if (screen == shown_) return;
  const bool wasText = shown_.valid && !shown_.graphics;
  const bool sameText = wasText && !screen.graphics && screen.cells == shown_.cells && screen.cursor == shown_.cursor;
  shown_ = screen;
  if (!sameText) ForgetPhasePictures();
  if (screen.graphics) {
    quadrix_page_show(pc_->graphics.Pixels().data(), GraphicsScreen::kWidth, GraphicsScreen::kHeight, 0, 0,
                      GraphicsScreen::kWidth, GraphicsScreen::kHeight, atMs);
    return;
  }
  const int phase = (screen.blinkVisible ? 2 : 0) + (screen.cursorVisible ? 1 : 0);
  IndexedImage& picture = phasePictures_[phase];
  if (!phaseRendered_[phase]) {
    RenderText(pc_->text, {.blinkVisible = screen.blinkVisible, .cursorVisible = screen.cursorVisible}, picture);
    phaseRendered_[phase] = true;
  }
  const int from = shownPhase_;
  shownPhase_ = phase;
  if (from < 0 && !(wasText && shownFrame_.width == picture.width && shownFrame_.height == picture.height)) {
    quadrix_page_show(picture.pixels.data(), picture.width, picture.height, 0, 0, picture.width, picture.height, atMs);
    return;
  }
  std::vector<Band> changes;
  std::vector<Band>& bands = from < 0 ? changes : phaseChanges_[from * 4 + phase];
  if (from < 0 || !phaseChangesKnown_[from * 4 + phase]) {
    bands = ChangedBands(from < 0 ? shownFrame_ : phasePictures_[from], picture);
    if (from >= 0) phaseChangesKnown_[from * 4 + phase] = true;
  }
  for (const Band& band : bands) {
    quadrix_page_show(picture.pixels.data(), picture.width, picture.height, band.left, band.top, band.right, band.bottom,
                      atMs);
  }
}

// What differs between two pictures of one size, one rectangle for each band
// of rows that changed: a blinking title and the cursor far below it are two
// small rectangles, not one that spans the screen between them.
std::vector<WebHost::Band> WebHost::ChangedBands(const IndexedImage& before, const IndexedImage& now) {
  std::vector<Band> bands;
  const int width = now.width;
  Band band{width, -1, 0, 0};  // top < 0: none yet
  for (int y = 0; y < now.height; ++y) {
    const auto row = now.pixels.begin() + static_cast<std::ptrdiff_t>(y) * width;
    const auto rowBefore = before.pixels.begin() + static_cast<std::ptrdiff_t>(y) * width;
    const auto first = std::mismatch(row, row + width, rowBefore).first;
    if (first == row + width) {
      if (band.top >= 0 && y - band.bottom >= kTextCellHeight) {  // a text row unchanged ends the band
        bands.push_back(band);
        band = {width, -1, 0, 0};
      }
      continue;
    }
    const auto last = std::mismatch(std::make_reverse_iterator(row + width), std::make_reverse_iterator(row),
                                    std::make_reverse_iterator(rowBefore + width)).first;
    if (band.top < 0) band.top = y;
    band.left = std::min(band.left, static_cast<int>(first - row));
    band.right = std::max(band.right, static_cast<int>(last.base() - row));
    band.bottom = y + 1;
  }
  if (band.top >= 0) bands.push_back(band);
  return bands;
}

void WebHost::ForgetPhasePictures() {
  if (shownPhase_ >= 0) std::swap(shownFrame_, phasePictures_[shownPhase_]);
  shownPhase_ = -1;
  phaseRendered_.fill(false);
  phaseChangesKnown_.fill(false);
}

}  // namespace quadrix

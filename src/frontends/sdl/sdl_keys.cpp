// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/sdl/sdl_keys.h"

#include <array>
#include <string>

#include <SDL_keyboard.h>

#include "platform/cp437.h"
#include "platform/pc_keys.h"

namespace quadrix {
namespace {

// The SDL scancodes of the key table's keys, by SDL's names for them: the
// key's own, and the keypad key that gives it while NumLock is off (keypad 5
// has none; with NumLock on, the keypad's digits arrive as text input).
struct SdlScancodes {
  std::array<SDL_Scancode, kNamedPcKeys.size()> own{}, keypad{};
};

SDL_Scancode ScancodeCalled(std::string_view name) {
  return name.empty() ? SDL_SCANCODE_UNKNOWN : SDL_GetScancodeFromName(std::string(name).c_str());
}

const SdlScancodes& Scancodes() {
  static const SdlScancodes scancodes = [] {
    SdlScancodes found;
    for (std::size_t i = 0; i < kNamedPcKeys.size(); ++i) {
      found.own[i] = ScancodeCalled(kNamedPcKeys[i].sdl);
      found.keypad[i] = ScancodeCalled(kNamedPcKeys[i].sdlKeypad);
    }
    return found;
  }();
  return scancodes;
}

std::optional<PcKey> Find(const std::array<SDL_Scancode, kNamedPcKeys.size()>& scancodes, SDL_Scancode scancode) {
  if (scancode == SDL_SCANCODE_UNKNOWN) return std::nullopt;
  for (std::size_t i = 0; i < scancodes.size(); ++i) {
    if (scancodes[i] == scancode) return kNamedPcKeys[i].key;
  }
  return std::nullopt;
}

bool IsKeypadDigitKey(SDL_Scancode scancode) {
  return (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_0) || scancode == SDL_SCANCODE_KP_PERIOD;
}

constexpr KeyDown Char(std::uint8_t code) { return {KeyDownAction::kKey, PcKey::Char(code)}; }

}  // namespace

KeyDown TranslateKeyDown(SDL_Keycode keycode, SDL_Scancode scancode, std::uint16_t modifiers) {
  const bool ctrl = (modifiers & KMOD_CTRL) != 0;
  // AltGr arrives as right Alt or as the mode key; with either, the key
  // produces text (on some systems AltGr even reports Ctrl as well).
  const bool alt = (modifiers & (KMOD_ALT | KMOD_MODE)) != 0;
  const bool shift = (modifiers & KMOD_SHIFT) != 0;
  const bool enter = keycode == SDLK_RETURN || keycode == SDLK_KP_ENTER;

  if (enter && alt) return {KeyDownAction::kToggleFullscreen, {}};
  if (scancode == SDL_SCANCODE_F5 && ctrl && !alt) return {KeyDownAction::kScreenshot, {}};

  if (enter) return Char(ctrl ? 10 : 13);  // Ctrl+Enter is the line feed on the PC
  switch (keycode) {
    case SDLK_ESCAPE: return Char(27);
    case SDLK_BACKSPACE: return Char(ctrl ? 127 : 8);
    case SDLK_TAB: return shift ? KeyDown{KeyDownAction::kKey, PcKey::Extended(scan::kShiftTab)} : Char(9);
    default: break;
  }
  // Ctrl+letter gives no text input; the PC gives codes 1 to 26.
  if (ctrl && !alt && keycode >= SDLK_a && keycode <= SDLK_z) {
    return Char(static_cast<std::uint8_t>(keycode - SDLK_a + 1));
  }
  if (const auto pc = Find(Scancodes().own, scancode)) return {KeyDownAction::kKey, *pc};
  if (IsKeypadDigitKey(scancode)) {
    // Shift turns NumLock around on the keypad, as on the PC.
    const bool digits = ((modifiers & KMOD_NUM) != 0) != shift;
    if (digits) return {};
    if (const auto pc = Find(Scancodes().keypad, scancode)) return {KeyDownAction::kKey, *pc};
  }
  return {};
}

std::vector<PcKey> TranslateTextInput(std::string_view utf8) {
  std::vector<PcKey> keys;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const char32_t ch = NextUtf8(utf8, pos);
    if (ch < 0x20 || ch == 0x7F) continue;  // control characters come from key-down events
    if (const auto code = UnicodeToCp437(ch); code && *code != 0) keys.push_back(PcKey::Char(*code));
  }
  return keys;
}

}  // namespace quadrix

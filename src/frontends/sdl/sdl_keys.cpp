// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/sdl/sdl_keys.h"

#include <array>

#include "platform/cp437.h"

namespace quadrix {
namespace {

struct ScanCodeEntry {
  SDL_Scancode sdl;
  std::uint8_t pc;
};

// The keys without a character and their PC scan codes.
constexpr std::array<ScanCodeEntry, 22> kExtendedKeys = {{
    {SDL_SCANCODE_F1, 59}, {SDL_SCANCODE_F2, 60}, {SDL_SCANCODE_F3, 61}, {SDL_SCANCODE_F4, 62},
    {SDL_SCANCODE_F5, 63}, {SDL_SCANCODE_F6, 64}, {SDL_SCANCODE_F7, 65}, {SDL_SCANCODE_F8, 66},
    {SDL_SCANCODE_F9, 67}, {SDL_SCANCODE_F10, 68}, {SDL_SCANCODE_F11, scan::kF11}, {SDL_SCANCODE_F12, scan::kF12},
    {SDL_SCANCODE_UP, scan::kUp}, {SDL_SCANCODE_DOWN, scan::kDown}, {SDL_SCANCODE_LEFT, scan::kLeft},
    {SDL_SCANCODE_RIGHT, scan::kRight}, {SDL_SCANCODE_HOME, scan::kHome}, {SDL_SCANCODE_END, scan::kEnd},
    {SDL_SCANCODE_PAGEUP, scan::kPgUp}, {SDL_SCANCODE_PAGEDOWN, scan::kPgDn}, {SDL_SCANCODE_INSERT, scan::kIns},
    {SDL_SCANCODE_DELETE, scan::kDel},
}};

// The keypad's digit keys when NumLock is off: the cursor block's codes.
// Keypad 5 has none. With NumLock on, their digits arrive as text input.
constexpr std::array<ScanCodeEntry, 10> kKeypadCursorKeys = {{
    {SDL_SCANCODE_KP_7, scan::kHome}, {SDL_SCANCODE_KP_8, scan::kUp}, {SDL_SCANCODE_KP_9, scan::kPgUp},
    {SDL_SCANCODE_KP_4, scan::kLeft}, {SDL_SCANCODE_KP_6, scan::kRight}, {SDL_SCANCODE_KP_1, scan::kEnd},
    {SDL_SCANCODE_KP_2, scan::kDown}, {SDL_SCANCODE_KP_3, scan::kPgDn}, {SDL_SCANCODE_KP_0, scan::kIns},
    {SDL_SCANCODE_KP_PERIOD, scan::kDel},
}};

std::optional<std::uint8_t> Find(const auto& table, SDL_Scancode scancode) {
  for (const ScanCodeEntry& entry : table) {
    if (entry.sdl == scancode) return entry.pc;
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
    case SDLK_TAB: return shift ? KeyDown{KeyDownAction::kKey, PcKey::Extended(15)} : Char(9);
    default: break;
  }
  // Ctrl+letter gives no text input; the PC gives codes 1 to 26.
  if (ctrl && !alt && keycode >= SDLK_a && keycode <= SDLK_z) {
    return Char(static_cast<std::uint8_t>(keycode - SDLK_a + 1));
  }
  if (const auto pc = Find(kExtendedKeys, scancode)) return {KeyDownAction::kKey, PcKey::Extended(*pc)};
  if (IsKeypadDigitKey(scancode)) {
    // Shift turns NumLock around on the keypad, as on the PC.
    const bool digits = ((modifiers & KMOD_NUM) != 0) != shift;
    if (digits) return {};
    if (const auto pc = Find(kKeypadCursorKeys, scancode)) return {KeyDownAction::kKey, PcKey::Extended(*pc)};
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

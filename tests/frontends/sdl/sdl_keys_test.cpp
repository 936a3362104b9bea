// SPDX-License-Identifier: GPL-3.0-or-later
// SDL keyboard events to PC key codes.

#include "frontends/sdl/sdl_keys.h"

#include <gtest/gtest.h>

#include <string>

#include <SDL_keyboard.h>

#include "platform/pc_keys.h"

namespace quadrix {
namespace {

// One row of the key-down table: the fields of an SDL key-down event that TranslateKeyDown takes,
// and the whole answer it must give. Keycode and scancode are separate columns because the layout
// can set them apart: the German row pairs SDLK_z with SDL_SCANCODE_Y. The name goes into failure
// messages only.
struct KeyDownCase {
  const char* name;
  SDL_Keycode keycode;
  SDL_Scancode scancode;
  // A set of KMOD_ bits. NumLock is in it as a state, not as a held key, so the keypad rows differ
  // only here.
  std::uint16_t modifiers;
  KeyDown expected;
};

// The answer for a key with a character code of its own. Ctrl with a letter gives the letter's
// place in the alphabet: D is the 4th, so Key(4).
constexpr KeyDown Key(std::uint8_t code) { return {KeyDownAction::kKey, PcKey::Char(code)}; }
// The answer for a key without a character. The argument is the PC's scan code, not SDL's: F1 is
// 59 here, while SDL_SCANCODE_F1 is 58.
constexpr KeyDown Extended(std::uint8_t scanCode) { return {KeyDownAction::kKey, PcKey::Extended(scanCode)}; }
// Relies on KeyDown's default values, for both its action and its key; the rows that use it
// compare both.
constexpr KeyDown kNothing{};

// The rows with several modifiers pin down which one counts. Ctrl-Z on the German layout must
// follow the keycode, giving 26; the scancode of Y would give 25. Ctrl+Alt with q must give
// nothing, though Ctrl alone would make it 17, because the text event brings the @. NumLock with
// Shift makes keypad 8 the Up key, 72, as if NumLock were off.
const KeyDownCase kKeyDownCases[] = {
    // Keys without text input give their codes here.
    {"Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE, Key(13)},
    {"keypad Enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_NUM, Key(13)},
    {"Escape", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE, Key(27)},
    {"Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KMOD_NONE, Key(8)},
    {"Tab", SDLK_TAB, SDL_SCANCODE_TAB, KMOD_NONE, Key(9)},
    {"Shift-Tab: 0 and 15 on the PC", SDLK_TAB, SDL_SCANCODE_TAB, KMOD_LSHIFT, Extended(15)},
    {"Ctrl-Enter: the line feed", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LCTRL, Key(10)},
    {"Ctrl-Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KMOD_LCTRL, Key(127)},
    {"Ctrl-A", SDLK_a, SDL_SCANCODE_A, KMOD_LCTRL, Key(1)},
    {"Ctrl-D", SDLK_d, SDL_SCANCODE_D, KMOD_LCTRL, Key(4)},
    {"Ctrl-F", SDLK_f, SDL_SCANCODE_F, KMOD_RCTRL, Key(6)},
    {"Ctrl-Shift-Z", SDLK_z, SDL_SCANCODE_Z, KMOD_LCTRL | KMOD_LSHIFT, Key(26)},
    // German layout: the key right of T is Z, and SDL reports the layout's letter.
    {"Ctrl-Z on a German keyboard", SDLK_z, SDL_SCANCODE_Y, KMOD_LCTRL, Key(26)},
    // Keys without a character: 0 and the scan code.
    {"F1", SDLK_F1, SDL_SCANCODE_F1, KMOD_NONE, Extended(59)},
    {"F10", SDLK_F10, SDL_SCANCODE_F10, KMOD_NONE, Extended(68)},
    {"F11", SDLK_F11, SDL_SCANCODE_F11, KMOD_NONE, Extended(133)},
    {"F12", SDLK_F12, SDL_SCANCODE_F12, KMOD_NONE, Extended(134)},
    {"Up", SDLK_UP, SDL_SCANCODE_UP, KMOD_NONE, Extended(72)},
    {"Down", SDLK_DOWN, SDL_SCANCODE_DOWN, KMOD_NONE, Extended(80)},
    {"Left", SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_NONE, Extended(75)},
    {"Right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_NONE, Extended(77)},
    {"Home", SDLK_HOME, SDL_SCANCODE_HOME, KMOD_NONE, Extended(71)},
    {"End", SDLK_END, SDL_SCANCODE_END, KMOD_NONE, Extended(79)},
    {"PgUp", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, KMOD_NONE, Extended(73)},
    {"PgDn", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, KMOD_NONE, Extended(81)},
    {"Ins", SDLK_INSERT, SDL_SCANCODE_INSERT, KMOD_NONE, Extended(82)},
    {"Del", SDLK_DELETE, SDL_SCANCODE_DELETE, KMOD_NONE, Extended(83)},
    {"cursor keys ignore NumLock", SDLK_UP, SDL_SCANCODE_UP, KMOD_NUM, Extended(72)},
    // The keypad without NumLock is the cursor block; with it, digits come as text.
    {"keypad 8 without NumLock", SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NONE, Extended(72)},
    {"keypad 2 without NumLock", SDLK_KP_2, SDL_SCANCODE_KP_2, KMOD_NONE, Extended(80)},
    {"keypad 4 without NumLock", SDLK_KP_4, SDL_SCANCODE_KP_4, KMOD_NONE, Extended(75)},
    {"keypad 6 without NumLock", SDLK_KP_6, SDL_SCANCODE_KP_6, KMOD_NONE, Extended(77)},
    {"keypad 7 without NumLock", SDLK_KP_7, SDL_SCANCODE_KP_7, KMOD_NONE, Extended(71)},
    {"keypad 1 without NumLock", SDLK_KP_1, SDL_SCANCODE_KP_1, KMOD_NONE, Extended(79)},
    {"keypad 9 without NumLock", SDLK_KP_9, SDL_SCANCODE_KP_9, KMOD_NONE, Extended(73)},
    {"keypad 3 without NumLock", SDLK_KP_3, SDL_SCANCODE_KP_3, KMOD_NONE, Extended(81)},
    {"keypad 0 without NumLock", SDLK_KP_0, SDL_SCANCODE_KP_0, KMOD_NONE, Extended(82)},
    {"keypad period without NumLock", SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, KMOD_NONE, Extended(83)},
    {"keypad 5 without NumLock", SDLK_KP_5, SDL_SCANCODE_KP_5, KMOD_NONE, kNothing},
    {"keypad 8 with NumLock", SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NUM, kNothing},
    {"keypad period with NumLock", SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, KMOD_NUM, kNothing},
    {"Shift turns NumLock around", SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NUM | KMOD_LSHIFT, Extended(72)},
    // Keys with text: nothing here, so that no key arrives twice.
    {"a", SDLK_a, SDL_SCANCODE_A, KMOD_NONE, kNothing},
    {"Shift-a", SDLK_a, SDL_SCANCODE_A, KMOD_LSHIFT, kNothing},
    {"space", SDLK_SPACE, SDL_SCANCODE_SPACE, KMOD_NONE, kNothing},
    {"digit 1", SDLK_1, SDL_SCANCODE_1, KMOD_NONE, kNothing},
    {"keypad minus", SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, KMOD_NONE, kNothing},
    {"AltGr-q (@ on a German keyboard)", SDLK_q, SDL_SCANCODE_Q, KMOD_RALT, kNothing},
    {"AltGr reported as Ctrl+Alt", SDLK_q, SDL_SCANCODE_Q, KMOD_LCTRL | KMOD_RALT, kNothing},
    {"a lone modifier", SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, kNothing},
    // The front-end's own keys never reach the program.
    {"Alt+Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT, {KeyDownAction::kToggleFullscreen, {}}},
    {"Alt+keypad Enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_LALT, {KeyDownAction::kToggleFullscreen, {}}},
    {"Ctrl+F5", SDLK_F5, SDL_SCANCODE_F5, KMOD_LCTRL, {KeyDownAction::kScreenshot, {}}},
    {"F5 alone is a key", SDLK_F5, SDL_SCANCODE_F5, KMOD_NONE, Extended(63)},
};

TEST(SdlKeysTest, KeyDownGivesTheKeysWithoutText) {
  for (const KeyDownCase& c : kKeyDownCases) {
    // Called directly with plain values, so no window and no event queue are needed.
    const KeyDown got = TranslateKeyDown(c.keycode, c.scancode, c.modifiers);
    // Expectations, not assertions: a wrong row is reported by name and the rows after it still
    // run.
    EXPECT_EQ(got.action, c.expected.action) << c.name;
    // The key is compared for the front-end's own actions too. Alt+Enter must give the toggle and
    // an empty key, so a translation that also filled in 13 would fail.
    EXPECT_EQ(got.key, c.expected.key) << c.name << ": " << got.key.ToString();
  }
}

// Every key of the key table that SDL has, on its own key and, while
// NumLock is off, on the keypad's.
TEST(SdlKeysTest, EveryKeyOfTheTableArrives) {
  for (const NamedPcKey& named : kNamedPcKeys) {
    // A key can be on the keyboard twice, as Up is on the cursor block and on keypad 8; both names
    // must lead to the same named.key.
    for (const std::string_view sdl : {named.sdl, named.sdlKeypad}) {
      // An empty name means there is no such SDL key. It has to be skipped before the lookup,
      // which would find nothing and end the test at the assertion.
      if (sdl.empty()) continue;
      // SDL wants a zero-terminated string, which a string_view does not promise, so the name is
      // copied into a temporary that lives until the call is over.
      const SDL_Scancode scancode = SDL_GetScancodeFromName(std::string(sdl).c_str());
      // An assertion, because a name SDL does not know leaves no key to translate.
      ASSERT_NE(scancode, SDL_SCANCODE_UNKNOWN) << sdl;
      // KMOD_NONE means NumLock is off, which the keypad names need: with KMOD_NUM, keypad 8 would
      // give nothing here.
      const KeyDown got = TranslateKeyDown(SDL_GetKeyFromScancode(scancode), scancode, KMOD_NONE);
      EXPECT_EQ(got, (KeyDown{KeyDownAction::kKey, named.key})) << named.name << " on " << sdl;
    }
  }
}

TEST(SdlKeysTest, TextInputGivesCodePage437Codes) {
  struct Case {
    const char* utf8;
    // In order; an empty list means that the text is dropped without a substitute character.
    std::vector<std::uint8_t> codes;
  };
  // The codes are the code page's, not Unicode's: ä is U+00E4, 228, but must arrive as 132. ASCII
  // characters keep their value.
  const Case cases[] = {
      {"a", {'a'}},
      {"Z", {'Z'}},
      {" ", {32}},
      {"5", {'5'}},  // a keypad digit with NumLock
      {",", {','}},  // the keypad's decimal key on a German keyboard
      {"ä", {132}}, {"ö", {148}}, {"ü", {129}}, {"ß", {225}},
      {"Ä", {142}}, {"Ö", {153}}, {"Ü", {154}},
      {"π", {227}},
      {"äb", {132, 'b'}},  // an input method may send several characters
      {"€", {}},           // not in code page 437: dropped
      {"\t", {}},          // control characters come from key-down events
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> codes;
    for (const PcKey& key : TranslateTextInput(c.utf8)) {
      // A code of 0 announces a key without a character, as in 0 and 15 for Shift-Tab, so text
      // must not produce one.
      EXPECT_NE(key.code, 0) << c.utf8;
      codes.push_back(key.code);
    }
    // Comparing whole lists checks number and order as well: "äb" must give 132 and then 98.
    EXPECT_EQ(codes, c.codes) << c.utf8;
  }
}

}  // namespace
}  // namespace quadrix

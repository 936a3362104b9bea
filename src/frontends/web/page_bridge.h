// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The calls between the WebAssembly program and the page's JavaScript layer
// (page/quadrix_page.js, Module.quadrixPage). The page owns the canvas, the
// keyboard events, Web Audio and the buttons; the program asks it for keys
// and hands it pictures and tones.

#include <cstdint>

extern "C" {

// Once at the start: the palette (16 × red, green, blue) and the speaker's
// square wave (peak level, fade time, most odd harmonics).
void quadrix_page_setup(const std::uint8_t* palette, double level, double fadeMs, int maxHarmonics);

// Sleeps until a key or a request arrives, or timeoutMs have passed (-1: no
// limit, 0: only lets the browser run: draw, handle events).
void quadrix_page_wait(int timeoutMs);

// The next key the page took, 0 when none: kind << 24 | value.
int quadrix_page_take_key();

// 1 when the screenshot button or its keys (Ctrl+F5, Ctrl+Shift+S) were pressed since the last call.
int quadrix_page_take_screenshot_request();

// Shows a picture of colour numbers (width × height bytes) that differs from
// the one shown before only within the rectangle from (left, top) to (right,
// bottom), exclusive, from the moment atMs (the page's clock, as for tones)
// on: the page holds it until then, so it comes in step with the speaker.
void quadrix_page_show(const std::uint8_t* pixels, int width, int height, int left, int top, int right, int bottom,
                       double atMs);

// The speaker: a tone at hertz, 0 for silence, from the moment atMs (the
// page's clock, performance.now()) on.
void quadrix_page_tone(int hertz, double atMs);

// Offers these bytes as a download under this file name.
void quadrix_page_download(const std::uint8_t* bytes, int size, const char* name);

// The program ended with this exit code; its last screen stays.
void quadrix_page_ended(int exitCode);

// --- links and reading (link_replay.h, page_reading.h) ---
// The key script of the page's link (#keys=…), URL-decoded, in memory from
// malloc, and its length in bytes (it may hold a NUL); null without one or
// when it could not be decoded.
char* quadrix_page_link_script(int* length);
// The link's keys are not replayed, for this German reason.
void quadrix_page_link_refused(const char* reason);
// The program took this key (in the key script syntax): the page keeps them
// all for its "Link kopieren".
void quadrix_page_typed(const char* token);
// The link's keys are all typed and the program waits: the user's keys come next.
void quadrix_page_replay_done();
// What the screen says, as JSON (page_reading.h), after each answered key.
void quadrix_page_screen_text(const char* json);
}

namespace quadrix {

// The kinds of key quadrix_page_take_key gives.
enum class PageKeyKind {
  kCharacter = 1,  // value: a Unicode code point
  kCode = 2,       // value: a PC key code (Enter, Esc, Ctrl+letter …)
  kExtended = 3,   // value: the PC scan code of a key without a character
};

}  // namespace quadrix

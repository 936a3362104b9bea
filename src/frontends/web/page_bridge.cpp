// SPDX-License-Identifier: GPL-3.0-or-later
// The JavaScript side of page_bridge.h: each call forwards to the page layer.

#include "frontends/web/page_bridge.h"

#include <emscripten.h>

// Builds the WebAssembly imports with Emscripten's macros. Pointers reach JavaScript as offsets
// into HEAPU8, so bytes are handed on as a copy (slice) or a view (subarray), and strings are
// decoded first. Only quadrix_page_wait suspends the program until a promise settles; the other
// calls run straight through.
EM_JS(void, quadrix_page_setup, (const std::uint8_t* palette, double level, double fadeMs, int maxHarmonics), {
  Module.quadrixPage.setup(HEAPU8.slice(palette, palette + 48), level, fadeMs, maxHarmonics);
});

// An asynchronous import is known by another name in the WebAssembly module;
// only this file sees it.
EM_ASYNC_JS(void, quadrix_page_wait_async, (int timeoutMs), {
  await Module.quadrixPage.wait(timeoutMs);
});
void quadrix_page_wait(int timeoutMs) { quadrix_page_wait_async(timeoutMs); }

EM_JS(int, quadrix_page_take_key, (), { return Module.quadrixPage.takeKey(); });

EM_JS(int, quadrix_page_take_screenshot_request, (), { return Module.quadrixPage.takeScreenshotRequest() ? 1 : 0; });

EM_JS(void, quadrix_page_show,
      (const std::uint8_t* pixels, int width, int height, int left, int top, int right, int bottom, double atMs), {
  Module.quadrixPage.show(HEAPU8.subarray(pixels, pixels + width * height), width, height, left, top, right, bottom,
                          atMs);
});

EM_JS(void, quadrix_page_tone, (int hertz, double atMs), { Module.quadrixPage.tone(hertz, atMs); });

// A copy, so the caller may reuse its bytes once this returns.
EM_JS(void, quadrix_page_download, (const std::uint8_t* bytes, int size, const char* name), {
  Module.quadrixPage.download(HEAPU8.slice(bytes, bytes + size), UTF8ToString(name));
});

EM_JS(void, quadrix_page_ended, (int exitCode), { Module.quadrixPage.ended(exitCode); });

EM_JS(char*, quadrix_page_link_script, (int* length), {
  const script = Module.quadrixPage.linkScript();
  if (script === null) return 0;
  // Its length goes with it: a NUL in the script (%00) must not end it early.
  const bytesLength = lengthBytesUTF8(script);
  const bytes = _malloc(bytesLength + 1);
  stringToUTF8(script, bytes, bytesLength + 1);
  HEAP32[length >> 2] = bytesLength;
  return bytes;
});

EM_JS(void, quadrix_page_link_refused, (const char* reason), { Module.quadrixPage.linkRefused(UTF8ToString(reason)); });

EM_JS(void, quadrix_page_typed, (const char* token), { Module.quadrixPage.typed(UTF8ToString(token)); });

EM_JS(void, quadrix_page_replay_done, (), { Module.quadrixPage.replayDone(); });

EM_JS(void, quadrix_page_screen_text, (const char* json), { Module.quadrixPage.screenText(UTF8ToString(json)); });

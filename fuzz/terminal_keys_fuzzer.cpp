// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the terminal front-end's key decoder with the bytes a terminal may
// send: UTF-8 text, control bytes, escape sequences whole, cut short or
// malformed. The first byte sets how the rest is cut into reads. Whatever
// comes: no crash; after the wait for more bytes nothing stays pending; a
// key without a character carries a scan code; and how the bytes were cut
// into reads does not change the keys, as long as no wait ran out between
// them.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "frontends/terminal/key_decoder.h"

namespace {

using quadrix::KeyDecoder;
using quadrix::PcKey;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "\n== quadrix terminal key fuzz: %s\n", what);
  std::abort();
}

std::vector<PcKey> DecodeInReads(std::string_view bytes, std::size_t readSize) {
  KeyDecoder decoder;
  std::vector<PcKey> keys;
  for (std::size_t at = 0; at < bytes.size(); at += readSize) {
    decoder.Feed(bytes.substr(at, readSize));
    for (const PcKey& key : decoder.TakeKeys()) keys.push_back(key);
  }
  decoder.TimeoutPassed();
  if (decoder.WaitingForMore()) Fail("bytes still pending after the wait ran out");
  for (const PcKey& key : decoder.TakeKeys()) keys.push_back(key);
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t readSize = 1 + data[0] % 16;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

  const std::vector<PcKey> whole = DecodeInReads(bytes, bytes.size() + 1);
  for (const PcKey& key : whole) {
    if (key.code == 0 && key.scanCode == 0) Fail("a key without a character and without a scan code");
  }
  if (DecodeInReads(bytes, readSize) != whole) Fail("the keys depend on how the bytes were cut into reads");
  if (DecodeInReads(bytes, 1) != whole) Fail("the keys differ when every byte comes alone");

  // Waits that run out between the reads: every byte still ends up decoded
  // or dropped, nothing stays pending.
  KeyDecoder decoder;
  for (std::size_t at = 0; at < bytes.size(); at += readSize) {
    decoder.Feed(bytes.substr(at, readSize));
    decoder.TimeoutPassed();
    if (decoder.WaitingForMore()) Fail("bytes still pending after the wait ran out");
    decoder.TakeKeys();
  }
  return 0;
}

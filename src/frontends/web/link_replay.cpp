// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/web/link_replay.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "frontends/web/link_keys.h"
#include "frontends/web/page_bridge.h"

namespace quadrix {

LinkReplay::LinkReplay() {
  int length = 0;
  char* script = quadrix_page_link_script(&length);
  if (!script) return;
  // Every byte is looked at: a NUL or another control character makes the
  // whole script invalid.
  auto parsed = ParseLinkScript(std::string_view(script, static_cast<std::size_t>(length)));
  std::free(script);
  if (const auto* refusal = std::get_if<std::string>(&parsed)) {
    quadrix_page_link_refused(refusal->c_str());
    return;
  }
  codes_ = std::get<KeyCodes>(std::move(parsed));
}

std::optional<PcKey> LinkReplay::Next() {
  if (!Active()) return std::nullopt;
  const std::uint8_t code = codes_[next_++];
  // 0 followed by 72 is one key, the up arrow; a 0 at the very end goes out as a character.
  if (code == 0 && Active()) return PcKey::Extended(codes_[next_++]);
  return PcKey::Char(code);
}

}  // namespace quadrix

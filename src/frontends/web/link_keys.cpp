// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/web/link_keys.h"

#include "frontends/common/message_text.h"

namespace quadrix {
// Tests the size before parsing, so an overlong script costs no parsing: 16384 bytes pass, 16385
// do not. Any error from ParseKeyScript becomes one German sentence with its position and message.
std::variant<KeyCodes, std::string> ParseLinkScript(std::string_view utf8) {
  if (utf8.size() > kMaxLinkScriptBytes) {
    return "Die Tasten des Links sind länger als " + std::to_string(kMaxLinkScriptBytes / 1024) + " KiB";
  }
  auto parsed = ParseKeyScript(utf8);
  if (const auto* error = std::get_if<KeyScriptError>(&parsed)) {
    return "Die Tasten des Links sind ungültig (Zeichen " + std::to_string(error->position) + ": " +
           Shown(error->message) + ")";
  }
  return std::get<KeyCodes>(std::move(parsed));
}

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The keys of a link to the page (quadrix.html#keys=…): a key script in the
// headless syntax that the page replays at its start. A script is accepted
// whole or not at all, so the program never sees part of a bad one.

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include "frontends/headless/key_script.h"

namespace quadrix {

// A link's script may hold at most this many bytes (UTF-8, decoded).
inline constexpr std::size_t kMaxLinkScriptBytes = 16 * 1024;

// The codes of the script, or why it is refused, in German.
[[nodiscard]] std::variant<KeyCodes, std::string> ParseLinkScript(std::string_view utf8);

}  // namespace quadrix

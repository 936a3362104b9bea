// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing keys in the key script syntax (key_script.h), the way back from
// the codes a script gives.

#include <string>

#include "platform/keyboard.h"

namespace quadrix {

// The key in the key script syntax, so that a link typing the keys recorded
// so far gives the same codes again ("a", "{Enter}", "{F2}", "{{", "{Code:0}").
std::string KeyScriptToken(PcKey key);

}  // namespace quadrix

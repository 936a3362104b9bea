// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The drawing-precision prompt of the polynomial topics: the prompt is
// written, one key is read, and this repeats until the key is a digit.

#include <string_view>

#include "topics/topic_state.h"

namespace quadrix {

enum class WrongPrecisionKey {
  kBeep,    // answered with ErrorBeep
  kIgnore,  // passed over without a tone
};

// Every key read is stored in precisionKey, the rejected ones included; on
// return it holds the digit '0'..'9' that ended the prompt.
void ReadPrecisionKey(TopicState& p, int column, int row, std::string_view prompt, WrongPrecisionKey wrongKey);

}  // namespace quadrix

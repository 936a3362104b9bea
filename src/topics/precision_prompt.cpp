// SPDX-License-Identifier: GPL-3.0-or-later
#include "topics/precision_prompt.h"

#include "platform/pc_colours.h"
#include "shell/console_helpers.h"

namespace quadrix {

void ReadPrecisionKey(TopicState& p, int column, int row, std::string_view prompt, WrongPrecisionKey wrongKey) {
  for (;;) {
    p.pc.text.TextColor(colour::kWhite);
    // Each new attempt writes the prompt over itself at the same place.
    WriteAt(p.pc.text, column, row, prompt);
    const std::uint8_t key = p.pc.keyboard.ReadKey();
    p.plot.precisionKey = static_cast<char>(key);
    // Character codes are compared: the key '7' is kept as that character, not as the number 7.
    if (key >= '0' && key <= '9') return;
    if (wrongKey == WrongPrecisionKey::kBeep) ErrorBeep(p);
  }
}

}  // namespace quadrix

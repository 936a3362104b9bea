// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/keyboard.h"

namespace quadrix {

std::string PcKey::ToString() const {
  return code != 0 ? std::to_string(code) : "0+" + std::to_string(scanCode);
}

std::uint8_t Keyboard::ReadKey() {
  host_.BeforeKeyRead();
  while (queue_.Empty()) host_.WaitForKey(queue_);
  const std::uint8_t code = queue_.Pop();
  host_.KeyRead(code);
  return code;
}

// Asks the host only when nothing is queued, so a code already waiting, such as the scan code
// after a 0, counts as pending at once.
bool Keyboard::KeyPending() {
  if (queue_.Empty()) host_.PollKeys(queue_);
  return !queue_.Empty();
}

}  // namespace quadrix

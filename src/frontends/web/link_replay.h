// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The keys of the page's link (#keys=…), typed into the program before the
// user's own, as the headless front-end types a script: at once, with the
// program's delays skipped.

#include <cstddef>
#include <optional>

#include "frontends/headless/key_script.h"
#include "platform/keyboard.h"

namespace quadrix {

class LinkReplay {
 public:
  // Takes the page's link keys; a refused link is reported to the page, and
  // then nothing is replayed.
  LinkReplay();

  bool Active() const { return next_ < codes_.size(); }
  // The next key of the link (an extended key with its scan code).
  std::optional<PcKey> Next();

 private:
  KeyCodes codes_;
  std::size_t next_ = 0;
};

}  // namespace quadrix

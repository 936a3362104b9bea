// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// SDL and the sound libraries beneath it (ALSA, PulseAudio) print their own
// English diagnostics on standard error. The program says in one German line
// what it goes without; the libraries' text only when QUADRIX_DEBUG is set.

#include <string>

namespace quadrix {

bool LibraryDebugWanted();

// The library's reason in brackets when QUADRIX_DEBUG is set, else nothing.
std::string LibraryDetail(const char* reason);

// Sends SDL's log nowhere unless QUADRIX_DEBUG is set.
void QuietSdlLog();

// While it lives, standard error goes to /dev/null (unless QUADRIX_DEBUG is
// set): around the calls into libraries that write there directly.
class QuietStandardError {
 public:
  QuietStandardError();
  ~QuietStandardError();
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace quadrix

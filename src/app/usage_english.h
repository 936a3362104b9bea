// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line's help in English, for an English locale.

#include <string>

namespace quadrix {

// UsageText in English, for LANG=en*.
std::string UsageTextEnglish();
// Whether the locale's messages are English: the first of LC_ALL,
// LC_MESSAGES and LANG that is set and not empty starts with "en".
bool PrefersEnglish(const char* lcAll, const char* lcMessages, const char* lang);

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line's help, German and English from one list, so that the two
// cannot drift apart: every piece of the help is one entry with both texts.

#include <span>
#include <string>
#include <string_view>

namespace quadrix {

enum class HelpLanguage { kGerman, kEnglish };

// One piece of --help (a line, or a few that belong together) in both
// languages, each ending in a newline. `option` is the option it explains as
// the command line knows it ("--video-out", "{Wait:"), "" for the others.
struct HelpEntry {
  std::string_view option;
  std::string_view german;
  std::string_view english;

  std::string_view In(HelpLanguage language) const { return language == HelpLanguage::kGerman ? german : english; }
};

// The whole help, in order: the call, the options, the keys, the exit status.
std::span<const HelpEntry> HelpEntries();

// The help in German (the program's language) or English.
std::string UsageText(HelpLanguage language = HelpLanguage::kGerman);
// UsageText in English, for LANG=en*.
std::string UsageTextEnglish();
// Whether the locale's messages are English: the first of LC_ALL,
// LC_MESSAGES and LANG that is set and not empty starts with "en".
bool PrefersEnglish(const char* lcAll, const char* lcMessages, const char* lang);

}  // namespace quadrix

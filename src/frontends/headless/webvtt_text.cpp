// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/headless/webvtt_text.h"

#include <algorithm>
#include <cstdio>

namespace quadrix {
namespace {

// Builds the whole file as one string: WebVttText skips cues that are over by the origin or empty
// after Escaped, and writes the others with Timestamp, which turns 3723004 ms into 01:02:03.004.
std::string Timestamp(std::int64_t ms) {
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld.%03lld", static_cast<long long>(ms / 3600000),
                static_cast<long long>(ms / 60000 % 60), static_cast<long long>(ms / 1000 % 60),
                static_cast<long long>(ms % 1000));
  return text;
}

// A cue's text may hold neither a blank line (which would end it) nor the
// markup characters.
std::string Escaped(const std::string& text) {
  // Leading and repeated newlines are skipped and trailing ones removed, so text made only of
  // newlines comes out empty.
  std::string out;
  for (const char c : text) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else if (c == '\n' && (out.empty() || out.back() == '\n')) continue;
    else out += c;
  }
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

}  // namespace

std::string WebVttText(const std::vector<SubtitleCue>& cues, std::int64_t originMs) {
  std::string text = "WEBVTT\n";
  for (const SubtitleCue& cue : cues) {
    if (cue.endMs <= originMs) continue;
    const std::string lines = Escaped(cue.text);
    if (lines.empty()) continue;
    // A cue already running at the origin starts at zero.
    text += "\n" + Timestamp(std::max(cue.startMs, originMs) - originMs) + " --> " + Timestamp(cue.endMs - originMs) +
            "\n" + lines + "\n";
  }
  return text;
}

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/headless/reading_pace.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

namespace quadrix {
namespace {

// The line's words: runs without a space that hold a letter or a digit
// (any byte of a UTF-8 letter counts as one).
std::vector<std::string_view> Words(std::string_view line) {
  // The views point into the caller's text, which must outlive them.
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && line[at] == ' ') ++at;
    const std::size_t end = std::min(line.find(' ', at), line.size());
    const std::string_view word = line.substr(at, end - at);
    // The cast is needed because isalnum is undefined for negative char values, which UTF-8 bytes
    // can be.
    if (std::any_of(word.begin(), word.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || (c & 0x80); })) {
      words.push_back(word);
    }
    at = end;
  }
  return words;
}

bool StartsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

}  // namespace

int NewWords(const ScreenLines& now, const ScreenLines* before, const std::set<std::string>& known) {
  const bool sameMode = before && before->graphics == now.graphics;
  int count = 0;
  for (const std::size_t line : ChangedLines(now, before)) {
    // Without an earlier row in the same mode the old text is empty, so the whole line counts as
    // new.
    const std::string_view was = sameMode && line < before->rows.size() ? std::string_view(before->rows[line]) : "";
    const std::string_view is = now.rows[line];
    // The entry being typed or rubbed out on the cursor's row: only an echo.
    const bool echo = !now.graphics && static_cast<int>(line) + 1 == now.cursorRow && !was.empty() &&
                      (StartsWith(is, was) || StartsWith(was, is));
    // The echo test requires old text because an empty string is a prefix of everything and would
    // silence a freshly written row.
    if (echo || known.count(now.rows[line])) continue;
    const std::vector<std::string_view> old = Words(was), words = Words(is);
    std::size_t same = 0;
    while (same < old.size() && same < words.size() && old[same] == words[same]) ++same;
    // Only the common leading words are spared: "Punkte: 3" after "Punkte: 2" counts one word, but
    // a changed first word makes the whole line count.
    count += static_cast<int>(words.size() - same);
  }
  return count;
}

std::int64_t ReadingPace::PauseMs() {
  ScreenLines now = ReadScreenLines(pc_.text, pc_.graphics);
  const bool newPicture = now.graphics && (!read_ || !read_->graphics || !ChangedLines(now, &*read_).empty());
  // Counted before the rows join known_ and the screen moves into read_; the other way round every
  // line would be known and the count 0.
  const int words = NewWords(now, read_ ? &*read_ : nullptr, known_);
  known_.insert(now.rows.begin(), now.rows.end());
  read_ = std::move(now);
  if (words == 0 && !newPicture) return 0;
  // With the default times, 5 words give 1500 ms, 8 words give 2400, raised to 3000, and 100 words
  // give 30000, cut to 20000. The cap comes last, so it also limits the minimums.
  std::int64_t pause = std::int64_t{words} * times_.perWordMs;
  if (newPicture) pause = std::max<std::int64_t>(pause, times_.pictureMs);
  else if (words > times_.resultWords) pause = std::max<std::int64_t>(pause, times_.resultScreenMs);
  return std::min<std::int64_t>(pause, times_.longestMs);
}

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
// The texts a lesson's video carries beside its pictures: the words a reader
// has to read, the keys' captions, the menu's topic names, and the WebVTT file.

#include <gtest/gtest.h>

#include "frontends/headless/lesson_track.h"
#include "frontends/headless/reading_pace.h"
#include "frontends/headless/webvtt_text.h"

namespace quadrix {
namespace {

ScreenLines TextScreen(std::vector<std::string> rows, int cursorRow = 0) {
  ScreenLines screen;
  screen.cursorRow = cursorRow;
  for (const std::string& row : rows) {
    screen.segments.push_back(SplitSegments(row));
    screen.blinking.push_back(false);
  }
  screen.rows = std::move(rows);
  return screen;
}

TEST(LessonTextTest, AReaderReadsTheNewWordsButNotTheEchoOfAnEntryNorWhatWasReadBefore) {
  const ScreenLines prompt = TextScreen({"Eingabe von Koeffizient a:", ""}, 1);
  const ScreenLines typed = TextScreen({"Eingabe von Koeffizient a: 0,5", ""}, 1);
  const ScreenLines result = TextScreen({"Eingabe von Koeffizient a: 0,5", "Extrempunkt 1: (2.00/-3.00)"}, 2);
  const struct {
    const ScreenLines* now;
    const ScreenLines* before;
    std::set<std::string> known;
    int words;
  } kCases[] = {
      {&prompt, nullptr, {}, 4},   // a new screen: all of it
      {&typed, &prompt, {}, 0},    // the entry's echo on the cursor's row
      {&prompt, &typed, {}, 0},    // rubbed out again
      {&result, &typed, {}, 3},    // a new row
      {&result, &typed, {"Extrempunkt 1: (2.00/-3.00)"}, 0},  // read before
      {&typed, &result, {}, 0},    // a row that went blank
  };
  for (const auto& c : kCases) EXPECT_EQ(NewWords(*c.now, c.before, c.known), c.words) << c.now->rows[1];
  ScreenLines blinking = TextScreen({"Bitte warten"});
  blinking.blinking[0] = true;
  EXPECT_EQ(NewWords(blinking, nullptr), 0);  // as the page's live region, a blinking row is not announced
}

TEST(LessonTextTest, KeysAreCaptionedByTheirNames) {
  const struct {
    std::uint8_t code;
    bool afterZero;
    const char* caption;
  } kKeys[] = {
      {'9', false, "Taste 9"}, {' ', false, "Leertaste"}, {13, false, "Eingabetaste"}, {27, false, "Esc"},
      {8, false, "Rücktaste"}, {4, false, "Strg+D"},      {132, false, "Taste ä"},     {0, false, ""},
      {59, true, "F1"},        {72, true, "Pfeil hoch"},  {134, true, "F12"},          {200, true, "Taste 0, 200"},
  };
  for (const auto& key : kKeys) EXPECT_EQ(KeyCaption(key.code, key.afterZero), key.caption) << int{key.code};
}

TEST(LessonTextTest, AChapterIsNamedAsTheMenuNamesItsTopic) {
  const ScreenLines menu = TextScreen({"> 1 <  Differentialrechnung ^3      > 2 <  Integralrechnung ^5",
                                       "> 9 <  Animation in der Koordinate  > 0 <  Ende",
                                       "Bitte die gewünschte Nummer eingeben ---->"});
  EXPECT_EQ(MenuTopic(menu, '1'), "Differentialrechnung ^3");
  EXPECT_EQ(MenuTopic(menu, '2'), "Integralrechnung ^5");
  EXPECT_EQ(MenuTopic(menu, '9'), "Animation in der Koordinate");
  EXPECT_EQ(MenuTopic(menu, '0'), "");  // the end is no topic
  EXPECT_EQ(MenuTopic(TextScreen({"> 1 <  Differentialrechnung ^3"}), '1'), "");  // not the menu's prompt
}

TEST(LessonTextTest, TheWebVttFileEscapesItsTextAndCountsFromTheVideosStart) {
  const std::vector<SubtitleCue> cues = {
      {.startMs = 0, .endMs = 900, .text = "vor dem Anfang"},
      {.startMs = 500, .endMs = 3723004, .text = "> 1 < A & B\n\nzwei Zeilen\n"},
  };
  EXPECT_EQ(WebVttText(cues, 1000), "WEBVTT\n\n00:00:00.000 --> 01:02:02.004\n&gt; 1 &lt; A &amp; B\nzwei Zeilen\n");
  EXPECT_EQ(WebVttText(cues, 100),
            "WEBVTT\n\n00:00:00.000 --> 00:00:00.800\nvor dem Anfang\n"
            "\n00:00:00.400 --> 01:02:02.904\n&gt; 1 &lt; A &amp; B\nzwei Zeilen\n");
}

}  // namespace
}  // namespace quadrix

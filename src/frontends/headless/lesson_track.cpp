// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/headless/lesson_track.h"

#include <algorithm>
#include <utility>

#include "frontends/common/english_texts.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"

namespace quadrix {
namespace {

// How far back a cue may begin before the key wait that announces it: the
// encoder interleaves what comes within a few seconds of its frames.
constexpr std::int64_t kLookBackMs = 5000;

// MenuTopic takes a screen for the main menu only if one of its rows contains this text byte for
// byte. If the program's prompt changes and this does not, no chapters are recorded.
constexpr std::string_view kMenuPrompt = "Bitte die gewünschte Nummer eingeben";

std::string ScanCodeName(std::uint8_t code) {
  // F1 to F10 have consecutive codes, so 59 gives "F1" and 68 gives "F10"; F11 and F12 lie apart
  // and need their own cases.
  if (code >= 59 && code <= 68) return "F" + std::to_string(code - 58);
  switch (code) {
    case 133: return "F11";
    case 134: return "F12";
    case 72: return "Pfeil hoch";
    case 80: return "Pfeil runter";
    case 75: return "Pfeil links";
    case 77: return "Pfeil rechts";
    case 71: return "Pos1";
    case 79: return "Ende";
    case 73: return "Bild hoch";
    case 81: return "Bild runter";
    case 82: return "Einfg";
    case 83: return "Entf";
    default: return "Taste 0, " + std::to_string(code);
  }
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    // A row that has become blank adds no empty line. If every row is blank the result is "", for
    // which Open starts no cue.
    if (line.empty()) continue;
    if (!text.empty()) text += '\n';
    text += line;
  }
  return text;
}

}  // namespace

// The same number means different keys in the two tables: 72 after a zero is "Pfeil hoch", 72
// alone is "Taste H".
std::string KeyCaption(std::uint8_t code, bool afterZero) {
  if (afterZero) return ScanCodeName(code);
  switch (code) {
    case 0: return "";
    case keycode::kBackspace: return "Rücktaste";
    case 9: return "Tab";
    case keycode::kEnter: return "Eingabetaste";
    case keycode::kEscape: return "Esc";
    case keycode::kSpace: return "Leertaste";
    default: break;
  }
  // The switch has to come first, since Tab (9) would otherwise read "Strg+I". Of the codes left,
  // 1 gives "Strg+A" and 26 "Strg+Z".
  if (code < 27) return std::string("Strg+") + static_cast<char>('A' + code - 1);
  std::string caption = "Taste ";
  AppendUtf8(caption, Cp437ToUnicode(code));
  return caption;
}

std::string MenuTopic(const ScreenLines& screen, std::uint8_t key) {
  if (screen.graphics || key < '1' || key > '9') return "";
  const bool menu = std::any_of(screen.rows.begin(), screen.rows.end(),
                                [](const std::string& row) { return row.find(kMenuPrompt) != std::string::npos; });
  if (!menu) return "";
  // The label must be a whole segment, and the topic is the segment after it in the same row: key
  // '3' looks for "> 3 <". A label that ends its row names nothing.
  const std::string label = std::string("> ") + static_cast<char>(key) + " <";
  for (const std::vector<std::string>& segments : screen.segments) {
    const auto at = std::find(segments.begin(), segments.end(), label);
    if (at != segments.end() && at + 1 != segments.end()) return *(at + 1);
  }
  return "";
}

// One slot for each track, indexed by the enum's value. Open and Close index without a bounds
// check, so a further track needs a larger vector.
LessonTrack::LessonTrack(const Pc& pc, bool withKeys) : pc_(pc), withKeys_(withKeys), open_(3) {}

// Dates each row: one that reads as it did at the last look keeps its time, any other gets atMs.
// KeyWaiting takes the start of its cues from these times.
void LessonTrack::NoteRows(std::int64_t atMs) {
  ScreenLines now = ReadScreenLines(pc_.text, pc_.graphics);
  // After a mode switch or a change in the number of rows, equal indexes no longer mean the same
  // row, so every row is dated anew.
  const bool sameMode = seen_ && seen_->graphics == now.graphics && seen_->rows.size() == now.rows.size();
  std::vector<std::int64_t> since(now.rows.size(), atMs);
  for (std::size_t i = 0; sameMode && i < now.rows.size(); ++i) {
    if (seen_->rows[i] == now.rows[i]) since[i] = rowSince_[i];
  }
  seen_ = std::move(now);
  rowSince_ = std::move(since);
}

void LessonTrack::ClockRuns(std::int64_t fromMs, std::int64_t) { NoteRows(fromMs); }

void LessonTrack::KeyWaiting(std::int64_t atMs) {
  NoteRows(atMs);
  if (openingOver_ && !lessonStart_) lessonStart_ = atMs;
  // Compared with the screen of the last key wait, not the last clock run, so that changes made
  // over several clock runs are announced together.
  const std::vector<std::size_t> changed = ChangedLines(*seen_, announced_ ? &*announced_ : nullptr);
  announced_ = seen_;
  if (changed.empty()) return;
  const EnglishTexts& english = EnglishTexts::BuiltIn();
  std::vector<std::string> german, inEnglish;
  std::int64_t start = atMs;
  for (const std::size_t line : changed) {
    german.push_back(seen_->rows[line]);
    inEnglish.push_back(english.Row(seen_->segments[line]));
    start = std::min(start, rowSince_[line]);
  }
  // A wait at 12000 with changed rows dating from 9000 and 11000 starts the cue at 9000; a row
  // from 3000 would be held to 7000.
  start = std::max(start, atMs - kLookBackMs);
  for (const SubtitleTrack track : {SubtitleTrack::kGerman, SubtitleTrack::kEnglish}) {
    // Close must come before Open, which overwrites the slot and would lose the cue still in it.
    Close(track, start);
    Open(track, start, Joined(track == SubtitleTrack::kGerman ? german : inEnglish));
  }
}

void LessonTrack::KeyPressed(std::uint8_t code, std::int64_t atMs) {
  // A 0 announces a second code, but a 0 that is itself the second code does not: in 0, 0, 72 the
  // last is a plain "H".
  const bool afterZero = std::exchange(afterZero_, code == 0 && !afterZero_);
  if (code == keycode::kSpace && !afterZero) openingOver_ = true;
  if (!afterZero) {
    // The topic is looked up on the screen as last noted; the live screen serves only when none
    // has been noted yet.
    const std::string topic = MenuTopic(seen_ ? *seen_ : ReadScreenLines(pc_.text, pc_.graphics), code);
    if (!topic.empty()) chapters_.push_back({atMs, topic});
  }
  if (!withKeys_ || afterZero_) return;
  Close(SubtitleTrack::kKeys, atMs);
  Open(SubtitleTrack::kKeys, atMs, KeyCaption(code, afterZero));
}

void LessonTrack::Open(SubtitleTrack track, std::int64_t atMs, std::string text) {
  if (text.empty()) return;
  OpenCue cue;
  cue.cue = {.track = track, .startMs = atMs, .endMs = atMs, .text = std::move(text)};
  cue.handedOut = atMs;
  open_[static_cast<std::size_t>(track)] = std::move(cue);
}

void LessonTrack::Close(SubtitleTrack track, std::int64_t atMs) {
  std::optional<OpenCue>& open = open_[static_cast<std::size_t>(track)];
  if (!open) return;
  // A cue cannot end before what has already been handed out, even if atMs is earlier.
  const std::int64_t end = std::max(atMs, open->handedOut);
  // With handedOut at 4000 and an end of 7000, this adds the pieces 4000–6000 and 6000–7000.
  for (std::int64_t from = open->handedOut; from < end; from += kPieceMs) {
    pieces_.push_back({.track = track, .startMs = from, .endMs = std::min(end, from + kPieceMs), .text = open->cue.text});
  }
  open->cue.endMs = end;
  if (end > open->cue.startMs) closed_.push_back(std::move(open->cue));
  open.reset();
}

std::vector<SubtitleCue> LessonTrack::TakePieces(std::int64_t nowMs) {
  std::optional<OpenCue>& key = open_[static_cast<std::size_t>(SubtitleTrack::kKeys)];
  // This has to precede the loop below: a caption lasts 1500 ms, and a full 2000 ms piece would
  // overrun it. It closes at its own limit, not at nowMs.
  if (key && nowMs >= key->cue.startMs + kKeyCaptionMs) Close(SubtitleTrack::kKeys, key->cue.startMs + kKeyCaptionMs);
  for (std::optional<OpenCue>& open : open_) {
    // Only full pieces go out while a cue is open; Close adds the shorter remainder.
    for (; open && open->handedOut + kPieceMs <= nowMs; open->handedOut += kPieceMs) {
      pieces_.push_back({.track = open->cue.track,
                         .startMs = open->handedOut,
                         .endMs = open->handedOut + kPieceMs,
                         .text = open->cue.text});
    }
  }
  std::vector<SubtitleCue> pieces = std::move(pieces_);
  // A moved-from vector has no guaranteed contents, so it is emptied explicitly.
  pieces_.clear();
  return pieces;
}

void LessonTrack::Finish(std::int64_t endMs) {
  for (const SubtitleTrack track : {SubtitleTrack::kGerman, SubtitleTrack::kEnglish, SubtitleTrack::kKeys}) {
    std::optional<OpenCue>& open = open_[static_cast<std::size_t>(track)];
    if (track == SubtitleTrack::kKeys && open) Close(track, std::min(endMs, open->cue.startMs + kKeyCaptionMs));
    else Close(track, endMs);
  }
}

// A cue still open is not included; it appears once Close or Finish has ended it.
std::vector<SubtitleCue> LessonTrack::Cues(SubtitleTrack track) const {
  std::vector<SubtitleCue> cues;
  for (const SubtitleCue& cue : closed_) {
    if (cue.track == track) cues.push_back(cue);
  }
  return cues;
}

}  // namespace quadrix

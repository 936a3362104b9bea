// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a video of a lesson carries beside its pictures, followed on the
// run's virtual clock:
// - subtitles: at every key the program waits for, the rows that changed
//   since the last one, as the page's live region announces them (German),
//   and the reading aid of the same rows (English), each cue from the moment
//   its first row took its text until the next cue;
// - with keys on, a cue naming each key as it is pressed ("Taste 9");
// - a chapter for each topic chosen in the main menu, named as the menu
//   names it;
// - where the lesson begins: the first key wait after the opening (title,
//   splash and disclaimer end with SPACE), for a video that skips it.
//
// Cues are handed out in pieces of at most a few seconds, so that the
// encoder gets each one soon after its frames; the whole cues are kept for
// a WebVTT file.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frontends/common/screen_reading.h"
#include "frontends/common/video_sink.h"
#include "frontends/headless/headless_host.h"
#include "platform/pc.h"

namespace quadrix {

// The key as a caption: "Taste 9", "Leertaste", "Eingabetaste", "F1";
// `afterZero` for the second code of a key that gives two.
std::string KeyCaption(std::uint8_t code, bool afterZero);

// The topic the menu names for this key on this screen, or "" when the
// screen is not the main menu.
std::string MenuTopic(const ScreenLines& screen, std::uint8_t key);

class LessonTrack : public ClockObserver {
 public:
  LessonTrack(const Pc& pc, bool withKeys);

  void ClockRuns(std::int64_t fromMs, std::int64_t toMs) override;
  void SpeakerSet(int) override {}
  void KeyWaiting(std::int64_t atMs) override;
  void KeyPressed(std::uint8_t code, std::int64_t atMs) override;

  // The pieces of cues that have begun before nowMs, up to nowMs at most,
  // in order of their start; each piece is handed out once.
  std::vector<SubtitleCue> TakePieces(std::int64_t nowMs);
  // Ends the open cues at endMs; TakePieces then hands out the rest.
  void Finish(std::int64_t endMs);

  // The whole cues of a track so far, in order.
  std::vector<SubtitleCue> Cues(SubtitleTrack track) const;
  const std::vector<VideoChapter>& Chapters() const { return chapters_; }
  // The first key wait after the opening, once the run got there.
  const std::optional<std::int64_t>& LessonStartMs() const { return lessonStart_; }

  static constexpr std::int64_t kPieceMs = 2000;
  static constexpr std::int64_t kKeyCaptionMs = 1500;  // at most, or until the next key

 private:
  struct OpenCue {
    SubtitleCue cue;            // its end still open
    std::int64_t handedOut = 0;  // the piece up to here has gone out
  };
  void Open(SubtitleTrack track, std::int64_t atMs, std::string text);
  void Close(SubtitleTrack track, std::int64_t atMs);
  void NoteRows(std::int64_t atMs);

  const Pc& pc_;
  bool withKeys_;
  std::optional<ScreenLines> seen_;       // as the clock last ran
  std::vector<std::int64_t> rowSince_;    // since when each line of seen_ stands
  std::optional<ScreenLines> announced_;  // at the last key wait
  std::vector<std::optional<OpenCue>> open_;
  std::vector<SubtitleCue> closed_;       // whole cues, all tracks, in order of their end
  std::vector<SubtitleCue> pieces_;       // ready to hand out
  std::vector<VideoChapter> chapters_;
  std::optional<std::int64_t> lessonStart_;
  bool openingOver_ = false;
  bool afterZero_ = false;
};

}  // namespace quadrix

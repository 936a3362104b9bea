// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A video file decoded with FFmpeg's libraries, for the tests: every frame as
// 0x00RRGGBB words, the sound track as mono samples of -1 to 1, and the
// stream facts a player would see: title, chapters and subtitle tracks.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quadrix::testing {

struct SubtitleStream {
  std::string codec;     // "webvtt", "mov_text"
  std::string language;  // "ger", "eng"
  std::string title;
  std::vector<std::pair<std::int64_t, std::string>> cues;  // start in ms, the packet's bytes
};

struct DecodedVideo {
  std::string videoCodec;  // "vp9", "ffv1"
  std::string audioCodec;  // "opus", "flac"
  int width = 0;
  int height = 0;
  int framesPerSecond = 0;
  int sampleRate = 0;
  int frameCount = 0;
  std::map<int, std::vector<std::uint32_t>> frames;  // those asked for, by number from 0; width × height each
  std::vector<float> samples;
  std::string title;
  std::vector<std::pair<std::int64_t, std::string>> chapters;  // start in ms, title
  std::vector<SubtitleStream> subtitles;
};

// The decoded file, or nothing (and the reason in `error`). Only the frames
// that `keep` wants are kept, so that a long video does not fill the memory.
std::optional<DecodedVideo> DecodeVideo(const std::string& path, const std::function<bool(int frame)>& keep,
                                        std::string& error);

}  // namespace quadrix::testing

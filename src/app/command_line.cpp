// SPDX-License-Identifier: GPL-3.0-or-later
#include <charconv>
#include <algorithm>
#include <map>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/frontend_registry.h"
#include "frontends/common/message_text.h"
#include "frontends/headless/headless_outputs.h"

namespace quadrix {
namespace {

// Turns the arguments into a request for help or the version, a set of options, or the first usage
// error found. One pass over the arguments checks each for a missing value and for repetition
// before matching it by name, and stores what it says. Rules that join several options are checked
// only after that pass, so the order of the arguments does not matter to them. The tables of value
// options, headless outputs and video containers drive both the parsing and the error messages. A
// video's codec is settled from the file name's extension before its size is checked, because the
// size rule depends on the codec.
std::optional<std::string> ValueOf(std::string_view argument, std::string_view name) {
  if (argument.size() > name.size() && argument.substr(0, name.size()) == name && argument[name.size()] == '=') {
    return std::string(argument.substr(name.size() + 1));
  }
  return std::nullopt;
}

bool AloneOnly(std::string_view argument) { return argument == "--help" || argument == "-h" || argument == "--version"; }

// Spells a choice the way the user would type it, for error messages. A choice without an entry in
// the list, such as one left to be picked automatically, comes out as auto.
std::string FrontendOption(FrontendChoice frontend) {
  for (const FrontendEntry& entry : Frontends()) {
    if (entry.choice == frontend) return "--frontend=" + std::string(entry.name);
  }
  return "--frontend=auto";
}

// "--keys=SCRIPT" names itself as "--keys".
std::string OptionName(std::string_view argument) { return std::string(argument.substr(0, argument.find('='))); }

// Options that take a value, and what the value may be.
struct ValueOption {
  std::string_view name;
  // Shown in brackets when the value is missing; not consulted when valuesNow is set, and not used
  // to check a value.
  std::string_view values;
  bool emptyIsMissing;  // "--frontend=" names no front-end; "--keys=" is an empty script
  std::string (*valuesNow)() = nullptr;  // where the values come from a list instead
};

// Serves the missing-value message and OptionNames only. A new option also needs its own branch in
// ParseCommandLine, or it ends as an unknown option there.
constexpr ValueOption kValueOptions[] = {
    {"--frontend", "", true, FrontendNames},
    {"--graphics", "kitty, sixel oder symbols", true},
    {"--reading-aid", "en", true},
    {"--keys", "--keys=SKRIPT", false},
    {"--keys-file", "--keys-file=DATEI", false},
    {"--video-codec", "vp9, ffv1 oder h264", true},
    {"--video-size", "BREITExHÖHE, z. B. 1280x960", true},
    {"--video-fps", "Bilder je Sekunde, 1 bis 120", true},
    {"--video-pace", "human, reading oder none", true},
    {"--video-title", "--video-title=TITEL", true},
    {"--captions-lang", "de oder en", true},
};

// Compares the whole name, so the caller strips "=value" first. Null means the option is no
// headless output.
const HeadlessOutputKind* OutputNamed(std::string_view option) {
  for (const HeadlessOutputKind& output : HeadlessOutputKinds()) {
    if (output.option == option) return &output;
  }
  return nullptr;
}

// A whole number from first to last, and nothing else.
std::optional<int> NumberIn(std::string_view text, int first, int last) {
  int value = 0;
  // from_chars skips no blanks and takes no plus sign, and it stops at the first character that
  // does not fit. So "60fps" parses as 60 but leaves end short of the text, and a number too large
  // for int comes back as an error; both are refused.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < first || value > last) {
    return std::nullopt;
  }
  return value;
}

// The containers by the file name's extension, and the codecs each takes
// (the first is the one it gets without --video-codec).
struct VideoContainerKind {
  // Lower case and with its dot, as ContainerOf compares it after lowering the file's own
  // extension.
  std::string_view extension;
  VideoContainer container;
  // Must not be empty, since the first entry is read as the default without a check.
  std::vector<VideoCodec> codecs;
  // Text for the message about a codec that does not fit. Matroska's can stay empty because it
  // takes every codec that --video-codec accepts, so that message never arises for it.
  std::string_view name;
};

const std::vector<VideoContainerKind>& VideoContainers() {
  static const std::vector<VideoContainerKind> kinds = {
      {".webm", VideoContainer::kWebm, {VideoCodec::kVp9}, "WebM nimmt nur vp9"},
      {".mkv", VideoContainer::kMatroska, {VideoCodec::kFfv1, VideoCodec::kVp9, VideoCodec::kH264}, ""},
      {".mp4", VideoContainer::kMp4, {VideoCodec::kH264}, "MP4 nimmt nur h264"},
  };
  return kinds;
}

const VideoContainerKind* ContainerOf(std::string_view path) {
  // Only the part after the last slash counts, so a dot in a directory name, as in "v1.mp4/out",
  // is not taken for an extension.
  const std::size_t slash = path.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  // A name that merely starts with its only dot, such as ".webm", has no extension.
  if (dot == std::string_view::npos || dot == 0) return nullptr;
  std::string extension(name.substr(dot));
  // Lowers ASCII letters only, whatever the locale: "Film.MP4" finds ".mp4".
  for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  for (const VideoContainerKind& kind : VideoContainers()) {
    if (kind.extension == extension) return &kind;
  }
  return nullptr;
}

constexpr int kSmallestVideoSide = 16;
constexpr int kLargestVideoSide = 7680;

// Catches an option typed without its value, which would otherwise be reported as unknown. For a
// headless output only the bare name is caught here; "=" with nothing after it passes and is
// refused later as an empty file name.
std::optional<std::string> MissingValue(std::string_view argument) {
  for (const HeadlessOutputKind& output : HeadlessOutputKinds()) {
    if (argument == output.option) {
      return "quadrix: bei " + std::string(output.option) + " fehlt der Wert (" + std::string(output.option) + "=" +
             std::string(output.valueName) + ")";
    }
  }
  for (const ValueOption& option : kValueOptions) {
    const bool bare = argument == option.name;
    // True for exactly the name and a closing "=". "--keys=" gets past this because its empty
    // value is allowed.
    const bool empty = option.emptyIsMissing && argument.size() == option.name.size() + 1 &&
                       argument.substr(0, option.name.size()) == option.name && argument.back() == '=';
    if (bare || empty) {
      const std::string values = option.valuesNow ? option.valuesNow() : std::string(option.values);
      return "quadrix: bei " + std::string(option.name) + " fehlt der Wert (" + values + ")";
    }
  }
  return std::nullopt;
}

}  // namespace

std::vector<std::string_view> OptionNames() {
  // The options without a value stand in no table and are listed by hand; the others follow from
  // the tables.
  std::vector<std::string_view> names = {"--help", "--version", "--mute", "--trace-png", "--video-keys",
                                         "--video-skip-opening"};
  for (const ValueOption& option : kValueOptions) names.push_back(option.name);
  for (const HeadlessOutputKind& output : HeadlessOutputKinds()) names.push_back(output.option);
  return names;
}

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
  // Runs before anything else is parsed, so "--help" beside another argument is refused even if
  // that argument is itself wrong.
  for (int i = 1; i < argc; ++i) {
    if (!AloneOnly(argv[i]) || argc == 2) continue;
    // Names a neighbour for the message: the second argument if the lone option came first,
    // otherwise the first. argc is at least 3 here, so argv[2] exists.
    const std::string_view other = argv[i == 1 ? 2 : 1];
    return UsageError{"quadrix: " + std::string(argv[i]) + " steht allein, nicht mit " + Shown(other)};
  }
  if (argc == 2 && AloneOnly(argv[1])) {
    if (std::string_view(argv[1]) == "--version") return ShowVersion{};
    return ShowHelp{};
  }

  Options options;
  HeadlessOptions& headless = options.headless;
  std::optional<std::string> headlessOption;  // the first one given
  // The views point into argv, which outlives the map.
  std::map<std::string, std::string_view> given;  // each option's name and how it was given
  std::optional<std::string> videoOption;     // the last of those that shape a video
  std::optional<VideoCodec> codecGiven;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // Comes before the test for repetition, so a second, bare "--keys" is reported as lacking its
    // value and not as given twice.
    if (auto missing = MissingValue(argument)) return UsageError{*missing};
    // A second value would silently win over the first.
    if (const auto [first, isNew] = given.emplace(OptionName(argument), argument); !isNew) {
      // The same value twice is refused as well, since only the name before "=" is compared.
      return UsageError{"quadrix: " + Shown(first->first) + " steht zweimal da: " + Shown(first->second) + " und " +
                        Shown(argument)};
    }
    if (argument == "--mute") {
      options.mute = true;
    } else if (argument == "--trace-png") {
      headless.tracePng = true;
      if (!headlessOption) headlessOption = OptionName(argument);
    } else if (auto value = ValueOf(argument, "--frontend")) {
      if (*value == "auto") options.frontend = FrontendChoice::kAuto;
      else if (const FrontendEntry* entry = FrontendCalled(*value)) options.frontend = entry->choice;
      else return UsageError{"quadrix: unbekannte Oberfläche in --frontend=" + Shown(*value) + " (" + FrontendNames() + ")"};
    } else if (auto value = ValueOf(argument, "--graphics")) {
      if (*value == "kitty") options.terminalGraphics = TerminalGraphics::kKitty;
      else if (*value == "sixel") options.terminalGraphics = TerminalGraphics::kSixel;
      else if (*value == "symbols") options.terminalGraphics = TerminalGraphics::kSymbols;
      else return UsageError{"quadrix: unbekannte Grafikart in --graphics=" + Shown(*value) + " (kitty, sixel oder symbols)"};
    } else if (auto value = ValueOf(argument, "--reading-aid")) {
      if (*value != "en") return UsageError{"quadrix: unbekannte Sprache in --reading-aid=" + Shown(*value) + " (en)"};
      options.readingAidEnglish = true;
    } else if (argument == "--video-keys") {
      // The video options do not set headlessOption. They demand --video-out further down, and
      // that output option brings the demand for the headless front-end with it.
      headless.video.keyTrack = true;
      videoOption = OptionName(argument);
    } else if (argument == "--video-skip-opening") {
      headless.skipOpening = true;
      videoOption = OptionName(argument);
    } else if (auto value = ValueOf(argument, "--keys")) {
      // "--keys=" stores an empty script, which still counts as given in the later tests.
      headless.keys = *value;
      if (!headlessOption) headlessOption = OptionName(argument);
    } else if (auto value = ValueOf(argument, "--keys-file")) {
      headless.keysFile = *value;
      if (!headlessOption) headlessOption = OptionName(argument);
    } else if (const HeadlessOutputKind* output = OutputNamed(OptionName(argument));
               output && ValueOf(argument, output->option)) {
      // emplace would keep an earlier path, but a repeated output option has already been refused
      // above.
      headless.outputs.emplace(output->option, *ValueOf(argument, output->option));
      if (!headlessOption) headlessOption = OptionName(argument);
    } else if (auto value = ValueOf(argument, "--video-codec")) {
      if (*value == "vp9") codecGiven = VideoCodec::kVp9;
      else if (*value == "ffv1") codecGiven = VideoCodec::kFfv1;
      else if (*value == "h264") codecGiven = VideoCodec::kH264;
      else return UsageError{"quadrix: unbekannte Kodierung in --video-codec=" + Shown(*value) + " (vp9, ffv1 oder h264)"};
      videoOption = OptionName(argument);
    } else if (auto value = ValueOf(argument, "--video-size")) {
      // Splits at the first x: "1280x960" gives 1280 and 960. In "1280x960x2" the second part is
      // "960x2", which NumberIn refuses.
      const std::size_t x = value->find('x');
      const auto width = NumberIn(std::string_view(*value).substr(0, x), kSmallestVideoSide, kLargestVideoSide);
      // Without an x the height must be ruled out explicitly: npos + 1 wraps to 0, so "1280" would
      // otherwise be read as both width and height.
      const auto height = x == std::string::npos ? std::nullopt
                                                 : NumberIn(std::string_view(*value).substr(x + 1), kSmallestVideoSide,
                                                            kLargestVideoSide);
      if (!width || !height) {
        return UsageError{"quadrix: falsche Bildgröße in --video-size=" + Shown(*value) +
                          " (BREITExHÖHE, je 16 bis 7680, z. B. 1280x960)"};
      }
      headless.video.width = *width;
      headless.video.height = *height;
      videoOption = OptionName(argument);
    } else if (auto value = ValueOf(argument, "--video-fps")) {
      const auto fps = NumberIn(*value, 1, 120);
      if (!fps) return UsageError{"quadrix: falsche Bildrate in --video-fps=" + Shown(*value) + " (1 bis 120)"};
      headless.video.framesPerSecond = *fps;
      videoOption = OptionName(argument);
    } else if (auto value = ValueOf(argument, "--video-pace")) {
      // Reading pace is human pace with a further flag, so "reading" sets both and "human" only
      // the first.
      if (*value == "human" || *value == "reading") headless.humanPace = true;
      else if (*value != "none") {
        return UsageError{"quadrix: unbekanntes Tempo in --video-pace=" + Shown(*value) + " (human, reading oder none)"};
      }
      headless.readingPace = *value == "reading";
      videoOption = OptionName(argument);
    } else if (auto value = ValueOf(argument, "--video-title")) {
      headless.video.title = *value;
      videoOption = OptionName(argument);
    } else if (auto value = ValueOf(argument, "--captions-lang")) {
      if (*value != "de" && *value != "en") {
        return UsageError{"quadrix: unbekannte Sprache in --captions-lang=" + Shown(*value) + " (de oder en)"};
      }
      // Tied to --captions-out by a check of its own below, not to --video-out, so videoOption
      // stays untouched.
      headless.captionsEnglish = *value == "en";
    } else {
      return UsageError{"quadrix: unbekannte Option " + Shown(argument) + " (siehe --help)"};
    }
  }
  // Only --keys-file and the outputs name files; an empty --keys script is not affected.
  bool emptyPath = headless.keysFile && headless.keysFile->empty();
  for (const auto& [option, path] : headless.outputs) emptyPath = emptyPath || path.empty();
  if (emptyPath) return UsageError{"quadrix: eine Option für eine Datei hat einen leeren Dateinamen"};
  if (headless.keys && headless.keysFile) return UsageError{"quadrix: --keys und --keys-file schließen einander aus"};
  // An explicit headless front-end is required: auto is refused too, even though it names no other
  // front-end.
  if (headlessOption && options.frontend != FrontendChoice::kHeadless) {
    return UsageError{"quadrix: " + *headlessOption + " gilt nur mit --frontend=headless, nicht mit " +
                      FrontendOption(options.frontend)};
  }
  // kAuto stands for no --graphics given, as no value of the option sets it. The front-end auto
  // passes, because it may still turn out to be the terminal.
  if (options.terminalGraphics != TerminalGraphics::kAuto &&
      (options.frontend == FrontendChoice::kHeadless || options.frontend == FrontendChoice::kSdl)) {
    return UsageError{"quadrix: --graphics gilt nur im Terminal (--frontend=terminal oder auto)"};
  }
  if (options.readingAidEnglish &&
      (options.frontend == FrontendChoice::kHeadless || options.frontend == FrontendChoice::kSdl)) {
    return UsageError{"quadrix: --reading-aid gilt nur im Terminal (--frontend=terminal oder auto)"};
  }
  if (headless.tracePng && !headless.Output("--trace-dir")) return UsageError{"quadrix: --trace-png braucht --trace-dir"};
  // Null if no video is asked for. The path is not empty at this point, since empty ones were
  // refused above.
  const std::string* videoOut = headless.Output("--video-out");
  if (videoOption && !videoOut) return UsageError{"quadrix: " + *videoOption + " braucht --video-out"};
  if (given.count("--captions-lang") && !headless.Output("--captions-out")) {
    return UsageError{"quadrix: --captions-lang braucht --captions-out"};
  }
  // Null both without a video and with an unknown extension; the last check tells the two apart.
  const VideoContainerKind* container = videoOut ? ContainerOf(*videoOut) : nullptr;
  if (container) {
    headless.video.container = container->container;
    // For "a.mkv" without --video-codec this gives FFV1, the first in its list; an explicit vp9
    // replaces it.
    headless.video.codec = codecGiven.value_or(container->codecs.front());
    // Fails only for a codec given explicitly, such as vp9 for "a.mp4", because the default comes
    // from the same list.
    if (std::find(container->codecs.begin(), container->codecs.end(), headless.video.codec) == container->codecs.end()) {
      return UsageError{"quadrix: --video-codec passt nicht zu " + Shown(*videoOut) + ": " +
                        std::string(container->name) + " (ffv1 in .mkv)"};
    }
  } else if (codecGiven) {
    // With no container to check against, the codec is still stored so that the size rule below
    // judges the one asked for.
    headless.video.codec = *codecGiven;
  }
  // Needs the final codec, hence its place after the container. 1281x960 passes for "a.mkv" with
  // its default FFV1, but not for "a.webm", which is VP9.
  if (headless.video.codec != VideoCodec::kFfv1 && (headless.video.width % 2 != 0 || headless.video.height % 2 != 0)) {
    return UsageError{std::string("quadrix: --video-size: ") + (headless.video.codec == VideoCodec::kVp9 ? "VP9" : "H.264") +
                      " braucht eine gerade Breite und Höhe"};
  }
  // Comes last, so a wrong size is reported before an unknown extension when both are present.
  if (videoOut && !container) {
    return UsageError{"quadrix: --video-out=" + Shown(*videoOut) +
                      ": die Endung wählt das Format: .webm (VP9, Opus), .mkv (FFV1, FLAC) oder .mp4 (H.264, AAC)"};
  }
  return options;
}

}  // namespace quadrix

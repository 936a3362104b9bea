#include <string_view>

#include "app/command_line.h"
#include "frontends/common/message_text.h"

namespace quadrix {
namespace {

std::optional<std::string> ValueOf(std::string_view argument, std::string_view name) {
  if (argument.size() > name.size() && argument.substr(0, name.size()) == name && argument[name.size()] == '=') {
    return std::string(argument.substr(name.size() + 1));
  }
  return std::nullopt;
}

bool AloneOnly(std::string_view argument) { return argument == "--help" || argument == "-h" || argument == "--version"; }

std::string_view FrontendOption(FrontendChoice frontend) {
  switch (frontend) {
    case FrontendChoice::kAuto: return "--frontend=auto";
    case FrontendChoice::kSdl: return "--frontend=sdl";
    case FrontendChoice::kTerminal: return "--frontend=terminal";
    case FrontendChoice::kHeadless: return "--frontend=headless";
  }
  return "";
}

// "--keys=SCRIPT" names itself as "--keys".
std::string OptionName(std::string_view argument) { return std::string(argument.substr(0, argument.find('='))); }

// Options that take a value, and what the value may be.
struct ValueOption {
  std::string_view name;
  std::string_view values;
  bool emptyIsMissing;  // "--frontend=" names no front-end; "--keys=" is an empty script
};

constexpr ValueOption kValueOptions[] = {
    {"--frontend", "auto, sdl, terminal oder headless", true},
    {"--graphics", "kitty, sixel oder symbols", true},
    {"--keys", "--keys=SKRIPT", false},
    {"--keys-file", "--keys-file=DATEI", false},
    {"--screen-out", "--screen-out=DATEI", false},
    {"--png-out", "--png-out=DATEI", false},
    {"--log-out", "--log-out=DATEI", false},
    {"--trace-dir", "--trace-dir=VERZEICHNIS", false},
};

std::optional<std::string> MissingValue(std::string_view argument) {
  for (const ValueOption& option : kValueOptions) {
    const bool bare = argument == option.name;
    const bool empty = option.emptyIsMissing && argument.size() == option.name.size() + 1 &&
                       argument.substr(0, option.name.size()) == option.name && argument.back() == '=';
    if (bare || empty) {
      return "quadrix: bei " + std::string(option.name) + " fehlt der Wert (" + std::string(option.values) + ")";
    }
  }
  return std::nullopt;
}

}  // namespace

std::string UsageText() {
  return "Aufruf: quadrix [--frontend=auto|sdl|terminal|headless] [--mute] [--graphics=kitty|sixel|symbols]\n"
         "               [--keys=SKRIPT | --keys-file=DATEI] [--screen-out=DATEI] [--png-out=DATEI]\n"
         "               [--log-out=DATEI] [--trace-dir=VERZEICHNIS [--trace-png]]\n"
         "       quadrix --help | --version\n"
         "\n"
         "Quadrix 3.0, das Matheprogramm: Kurvendiskussion, Integral, n!, Newton-Verfahren,\n"
         "Trigonometrie, ausgefallene Graphen, Signum, komplexe Zahlen, Animation.\n"
         "\n"
         "  --frontend=auto      Fenster, wenn eine Anzeige erreichbar ist, sonst das Terminal (Vorgabe)\n"
         "  --frontend=sdl       im Fenster (SDL2)\n"
         "  --frontend=terminal  im Terminal\n"
         "  --frontend=headless  ohne Bildschirm, Tasten aus einem Skript, virtuelle Uhr\n"
         "  --mute               kein Ton\n"
         "  --graphics=...       Grafik im Terminal: kitty, sixel oder symbols\n"
         "  --keys=SKRIPT        headless: die Tasten, z. B. \" 3{Enter}\" ({Enter} {Esc} {F1} {Up} {Code:N} {{)\n"
         "  --keys-file=DATEI    headless: die Tasten aus einer Datei (höchstens 16 MiB)\n"
         "  --screen-out=DATEI   headless: Bildschirmzustand als JSON, wenn der Lauf endet\n"
         "  --png-out=DATEI      headless: Bildschirm als PNG, wenn der Lauf endet\n"
         "  --log-out=DATEI      headless: Ereignisprotokoll, ein JSON-Objekt je Zeile\n"
         "  --trace-dir=VERZ     headless: vor jedem Tastendruck VERZ/NNNNNN.json (und mit --trace-png .png)\n"
         "\n"
         "Tasten:\n"
         "  1 … 9                im Hauptmenü das Thema wählen; 0 oder Esc beendet das Programm\n"
         "  Zahlen               mit Punkt oder Komma (1.5 oder 1,5), Enter schließt ab;\n"
         "                       Rücktaste löscht ein Zeichen, Esc die Zeile; Strg+D holt die letzte\n"
         "                       Eingabe Zeichen für Zeichen zurück, Strg+F ganz\n"
         "  SPACE                verlässt ein Bild und führt zurück\n"
         "  8 4 6 2, + -         Animation: Kreis nach oben, links, rechts, unten; Radius\n"
         "  Q oder Esc           beendet die Animation\n"
         "  Alt+Enter            Fenster: Vollbild ein und aus\n"
         "  Strg+F5              Fenster: Bildschirmfoto quadrix-NNNN.png ins aktuelle Verzeichnis\n"
         "\n"
         "Oberflächen: sdl (Fenster, Ton), terminal (Text und Grafik im Terminal), headless (Skripte).\n"
         "Umgebung: QUADRIX_DEBUG=1 zeigt die Meldungen von SDL und ALSA.\n"
         "\n"
         "Rückgabewert: 0 am Ende, 1 wenn die Grafik nicht geöffnet werden kann,\n"
         "              2 bei falschem Aufruf oder wenn keine Oberfläche erreichbar ist.\n";
}

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    if (!AloneOnly(argv[i]) || argc == 2) continue;
    const std::string_view other = argv[i == 1 ? 2 : 1];
    return UsageError{"quadrix: " + std::string(argv[i]) + " steht allein, nicht mit " + Shown(other)};
  }
  if (argc == 2 && AloneOnly(argv[1])) {
    if (std::string_view(argv[1]) == "--version") return ShowVersion{};
    return ShowHelp{};
  }

  Options options;
  std::optional<std::string> headlessOption;  // the first one given
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (auto missing = MissingValue(argument)) return UsageError{*missing};
    if (argument == "--mute") {
      options.mute = true;
    } else if (argument == "--trace-png") {
      options.tracePng = true;
      if (!headlessOption) headlessOption = OptionName(argument);
    } else if (auto value = ValueOf(argument, "--frontend")) {
      if (*value == "auto") options.frontend = FrontendChoice::kAuto;
      else if (*value == "sdl") options.frontend = FrontendChoice::kSdl;
      else if (*value == "terminal") options.frontend = FrontendChoice::kTerminal;
      else if (*value == "headless") options.frontend = FrontendChoice::kHeadless;
      else return UsageError{"quadrix: unbekannte Oberfläche in --frontend=" + Shown(*value) + " (auto, sdl, terminal oder headless)"};
    } else if (auto value = ValueOf(argument, "--graphics")) {
      if (*value == "kitty") options.terminalGraphics = TerminalGraphics::kKitty;
      else if (*value == "sixel") options.terminalGraphics = TerminalGraphics::kSixel;
      else if (*value == "symbols") options.terminalGraphics = TerminalGraphics::kSymbols;
      else return UsageError{"quadrix: unbekannte Grafikart in --graphics=" + Shown(*value) + " (kitty, sixel oder symbols)"};
    } else if (auto value = ValueOf(argument, "--keys")) {
      options.keys = *value;
      if (!headlessOption) headlessOption = OptionName(argument);
    } else if (auto value = ValueOf(argument, "--keys-file")) {
      options.keysFile = *value;
      if (!headlessOption) headlessOption = OptionName(argument);
    } else if (auto value = ValueOf(argument, "--screen-out")) {
      options.screenOut = *value;
      if (!headlessOption) headlessOption = OptionName(argument);
    } else if (auto value = ValueOf(argument, "--png-out")) {
      options.pngOut = *value;
      if (!headlessOption) headlessOption = OptionName(argument);
    } else if (auto value = ValueOf(argument, "--log-out")) {
      options.logOut = *value;
      if (!headlessOption) headlessOption = OptionName(argument);
    } else if (auto value = ValueOf(argument, "--trace-dir")) {
      options.traceDir = *value;
      if (!headlessOption) headlessOption = OptionName(argument);
    } else {
      return UsageError{"quadrix: unbekannte Option " + Shown(argument) + " (siehe --help)"};
    }
  }
  for (const auto* path : {&options.screenOut, &options.pngOut, &options.logOut, &options.traceDir, &options.keysFile}) {
    if (*path && (*path)->empty()) return UsageError{"quadrix: eine Option für eine Datei hat einen leeren Dateinamen"};
  }
  if (options.keys && options.keysFile) return UsageError{"quadrix: --keys und --keys-file schließen einander aus"};
  if (headlessOption && options.frontend != FrontendChoice::kHeadless) {
    return UsageError{"quadrix: " + *headlessOption + " gilt nur mit --frontend=headless, nicht mit " +
                      std::string(FrontendOption(options.frontend))};
  }
  if (options.terminalGraphics != TerminalGraphics::kAuto &&
      (options.frontend == FrontendChoice::kHeadless || options.frontend == FrontendChoice::kSdl)) {
    return UsageError{"quadrix: --graphics gilt nur im Terminal (--frontend=terminal oder auto)"};
  }
  if (options.tracePng && !options.traceDir) return UsageError{"quadrix: --trace-png braucht --trace-dir"};
  return options;
}

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
// The command line's help. The program's own screens stay German (see
// --reading-aid=en); the help is English too, for a locale whose messages are
// English. A new option is one entry below with both texts (a headless
// output's are in the list of outputs, headless_outputs.cpp); the help test
// checks that each entry names the same options in both languages and that
// every option of the command line has its entry.

#include "app/usage_text.h"

#include <iterator>
#include <vector>

#include "frontends/headless/headless_outputs.h"

namespace quadrix {
namespace {

// Holds the help as a list of entries, each with an option name and its German and English text,
// and joins them into one string on request. Two constant tables give the parts before and after
// the headless outputs; HelpEntries puts the lines from HeadlessOutputKinds between them on its
// first call and keeps the result. UsageText walks that list for one language, and
// UsageTextEnglish is the same walk with the language fixed. The order of the entries is the order
// of the printed help. PrefersEnglish stands apart and only judges locale values.
constexpr HelpEntry kHelpBeforeOutputs[] = {
    {"",
     "Aufruf: quadrix [--frontend=auto|sdl|terminal|headless] [--mute] [--graphics=kitty|sixel|symbols]\n"
     "               [--reading-aid=en] [--keys=SKRIPT | --keys-file=DATEI] [--screen-out=DATEI] [--png-out=DATEI]\n"
     "               [--log-out=DATEI] [--trace-dir=VERZEICHNIS [--trace-png]]\n"
     "               [--video-out=DATEI.webm|.mkv|.mp4 [--video-codec=vp9|ffv1|h264] [--video-size=BxH]\n"
     "                [--video-fps=N] [--video-pace=human|reading] [--video-title=TITEL] [--video-keys]\n"
     "                [--video-skip-opening]] [--captions-out=DATEI.vtt [--captions-lang=de|en]]\n"
     "       quadrix --help | --version\n"
     "\n"
     "Quadrix 3.0, das Matheprogramm: Kurvendiskussion, Integral, n!, Newton-Verfahren,\n"
     "Trigonometrie, ausgefallene Graphen, Signum, komplexe Zahlen, Animation.\n"
     "\n",
     "Usage: quadrix [--frontend=auto|sdl|terminal|headless] [--mute] [--graphics=kitty|sixel|symbols]\n"
     "               [--reading-aid=en] [--keys=SCRIPT | --keys-file=FILE] [--screen-out=FILE] [--png-out=FILE]\n"
     "               [--log-out=FILE] [--trace-dir=DIRECTORY [--trace-png]]\n"
     "               [--video-out=FILE.webm|.mkv|.mp4 [--video-codec=vp9|ffv1|h264] [--video-size=WxH]\n"
     "                [--video-fps=N] [--video-pace=human|reading] [--video-title=TITLE] [--video-keys]\n"
     "                [--video-skip-opening]] [--captions-out=FILE.vtt [--captions-lang=de|en]]\n"
     "       quadrix --help | --version\n"
     "\n"
     "Quadrix 3.0, the mathematics program (in German): curve discussion, integral, n!, Newton's method,\n"
     "trigonometry, unusual graphs, signum, complex numbers, animation.\n"
     "\n"},
    {"--frontend",
     "  --frontend=auto      Fenster, wenn eine Anzeige erreichbar ist, sonst das Terminal (Vorgabe)\n"
     "  --frontend=sdl       im Fenster (SDL2)\n"
     "  --frontend=terminal  im Terminal\n"
     "  --frontend=headless  ohne Bildschirm, Tasten aus einem Skript, virtuelle Uhr\n",
     "  --frontend=auto      a window when a display can be reached, else the terminal (default)\n"
     "  --frontend=sdl       in a window (SDL2)\n"
     "  --frontend=terminal  in the terminal\n"
     "  --frontend=headless  without a screen, keys from a script, virtual clock\n"},
    {"--mute",  //
     "  --mute               kein Ton\n",
     "  --mute               no sound\n"},
    {"--graphics",
     "  --graphics=...       Grafik im Terminal: kitty, sixel oder symbols\n",
     "  --graphics=...       graphics in the terminal: kitty, sixel or symbols\n"},
    {"--reading-aid",
     "  --reading-aid=en     Terminal ab 160 Spalten: die Texte des Bildschirms rechts daneben auf Englisch\n",
     "  --reading-aid=en     terminal of 160 columns or more: the screen's texts in English beside it\n"},
    {"--keys",
     "  --keys=SKRIPT        headless: die Tasten, z. B. \" 3{Enter}\" ({Enter} {Esc} {F1} {Up} {Code:N} {{)\n",
     "  --keys=SCRIPT        headless: the keys, e.g. \" 3{Enter}\" ({Enter} {Esc} {F1} {Up} {Code:N} {{)\n"},
    {"--keys-file",
     "  --keys-file=DATEI    headless: die Tasten aus einer Datei (höchstens 16 MiB)\n",
     "  --keys-file=FILE     headless: the keys from a file (16 MiB at most)\n"},
};

// Then the outputs' lines, from the list of headless outputs, and the rest.
constexpr HelpEntry kHelpAfterOutputs[] = {
    {"--video-codec",
     "  --video-codec=...    vp9, ffv1 oder h264 in .mkv (.webm nimmt nur vp9, .mp4 nur h264)\n",
     "  --video-codec=...    vp9, ffv1 or h264 in .mkv (.webm takes vp9 only, .mp4 h264 only)\n"},
    {"--video-size",
     "  --video-size=BxH     Bildgröße (Vorgabe 1280x960); das Bild 4:3 in der Mitte\n",
     "  --video-size=WxH     frame size (default 1280x960); the 4:3 picture in the middle\n"},
    {"--video-fps",
     "  --video-fps=N        Bilder je Sekunde (Vorgabe 25)\n",
     "  --video-fps=N        frames per second (default 25)\n"},
    {"--video-pace",
     "  --video-pace=human   Pausen zum Mitlesen: 150 ms vor jeder Taste, 600 ms vor Enter, 1,2 s vor\n"
     "                       der ersten Taste nach SPACE oder Enter, 2,5 s vor SPACE, 2 s am Ende\n"
     "  --video-pace=reading wie human, und vor jeder Taste so lange, wie der neue Text zu lesen braucht:\n"
     "                       0,3 s je Wort, nach einem Ergebnis mindestens 3 s, auf einem Bild 4 s,\n"
     "                       höchstens 20 s\n",
     "  --video-pace=human   pauses to follow along: 150 ms before every key, 600 ms before Enter, 1.2 s\n"
     "                       before the first key after SPACE or Enter, 2.5 s before SPACE, 2 s at the end\n"
     "  --video-pace=reading as human, and before every key as long as the new text takes to read:\n"
     "                       0.3 s a word, at least 3 s after a result, at least 4 s on a picture,\n"
     "                       20 s at most\n"},
    {"--video-title",
     "  --video-title=TITEL  der Titel in der Videodatei\n",
     "  --video-title=TITLE  the title in the video file\n"},
    {"--video-keys",
     "  --video-keys         jede gedrückte Taste als eigene Untertitelspur (\"Taste 9\", \"Leertaste\")\n",
     "  --video-keys         each key pressed on a subtitle track of its own (\"Taste 9\", \"Leertaste\")\n"},
    {"--video-skip-opening",
     "  --video-skip-opening das Video beginnt beim Hauptmenü, nach Titel, Startbild und Hinweis\n",
     "  --video-skip-opening the video starts at the main menu, after the title, splash and disclaimer\n"},
    {"--captions-lang",
     "  --captions-lang=en   die englischen statt der deutschen (Vorgabe de)\n",
     "  --captions-lang=en   the English ones instead of the German (default de)\n"},
    {"{Wait:",
     "  {Wait:1.5s} {Wait:300ms}  im Tastenskript: die nächste Taste kommt so viel später\n",
     "  {Wait:1.5s} {Wait:300ms}  in a key script: the next key comes that much later\n"},
    {"",
     "\n"
     "Die Ausgaben eines headless-Laufs kommen erst an ihren Platz, wenn er gelungen ist, alle oder keine;\n"
     "ein Abbruch (Strg+C, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE) lässt die früheren Dateien stehen und nichts\n"
     "Halbes zurück. Zwei Ausgaben auf eine Datei oder eine doppelte Option sind ein falscher Aufruf.\n"
     "\n",
     "\n"
     "A headless run's outputs take their place only when it has succeeded, all of them or none;\n"
     "an interruption (Ctrl+C, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE) leaves the earlier files standing and\n"
     "nothing half-written behind. Two outputs on one file, or an option given twice, is a wrong call.\n"
     "\n"},
    {"",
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
     "              2 bei falschem Aufruf oder wenn keine Oberfläche erreichbar ist.\n",
     "Keys:\n"
     "  1 … 9                choose a topic in the main menu; 0 or Esc ends the program\n"
     "  numbers              with a point or a comma (1.5 or 1,5), Enter completes them;\n"
     "                       Backspace deletes a character, Esc the line; Ctrl+D recalls the last\n"
     "                       entry character by character, Ctrl+F all of it\n"
     "  SPACE                leaves a picture and goes back\n"
     "  8 4 6 2, + -         animation: circle up, left, right, down; radius\n"
     "  Q or Esc             ends the animation\n"
     "  Alt+Enter            window: full screen on and off\n"
     "  Ctrl+F5              window: screenshot quadrix-NNNN.png into the current directory\n"
     "\n"
     "Front-ends: sdl (window, sound), terminal (text and graphics in the terminal), headless (scripts).\n"
     "Environment: QUADRIX_DEBUG=1 shows the messages of SDL and ALSA.\n"
     "\n"
     "Exit status: 0 at the end, 1 when the graphics cannot be opened,\n"
     "             2 for a wrong command line or when no front-end can be reached.\n"},
};

}  // namespace

// The span looks into a vector with static storage, so it stays valid after the call, until the
// statics are destroyed at exit. The entries hold string_views: those from the two tables look at
// literals, those from HeadlessOutputKinds at the text of that list, which therefore has to live
// as long as this one. Several entries have an empty option, such as the call at the top and the
// keys at the end, so a search by option name must not take "" for a unique key.
std::span<const HelpEntry> HelpEntries() {
  // The lambda runs once, when the first caller gets here; callers on other threads wait until it
  // has finished, and later calls only return the span. Building the list on first use also keeps
  // it independent of the order in which the statics of different source files are set up.
  static const std::vector<HelpEntry> entries = [] {
    // The round brackets choose the constructor that copies a range. std::end takes the size from
    // the array, so a new entry in the table needs no count changed; at present this copies 7
    // entries, the call and six options.
    std::vector<HelpEntry> all(std::begin(kHelpBeforeOutputs), std::end(kHelpBeforeOutputs));
    // The outputs keep the order of their own list and so stand after --keys-file and before
    // --video-codec. An output added there appears here in both languages without a change to the
    // tables.
    for (const HeadlessOutputKind& output : HeadlessOutputKinds()) {
      // The braces fill HelpEntry by position: option, German, English. The compiler would not
      // notice the last two swapped, since both go into string_views, and each language would then
      // print the other's text.
      all.push_back({output.option, output.germanHelp, output.englishHelp});
    }
    // This has to come after the outputs: the table begins with options that refine --video-out,
    // such as --video-codec, and ends with the keys and the exit status, which close the help.
    all.insert(all.end(), std::begin(kHelpAfterOutputs), std::end(kHelpAfterOutputs));
    return all;
  }();
  // The vector converts to a span over its elements. It is const and does not grow after it is
  // built, so the span's pointer does not go stale.
  return entries;
}

// In picks the German text for kGerman and the English one for everything else, so a third
// HelpLanguage would print English until In knows it.
std::string UsageText(HelpLanguage language) {
  std::string text;
  // += copies the characters, so the result owns its text. Nothing is put between the pieces: an
  // entry without its final newline would run into the next one's first line, and a blank line has
  // to be part of a text, as after the call, which ends in two newlines.
  for (const HelpEntry& entry : HelpEntries()) text += entry.In(language);
  return text;
}

// Reads the same list as the German help, so both have the same pieces in the same order.
std::string UsageTextEnglish() { return UsageText(HelpLanguage::kEnglish); }

// The arguments are in order of precedence, and null stands for a variable that is not set.
// Nothing after the first usable value matters: ("", null, "en_US.UTF-8") gives true,
// ("de_DE.UTF-8", null, "en_US.UTF-8") gives false.
bool PrefersEnglish(const char* lcAll, const char* lcMessages, const char* lang) {
  for (const char* value : {lcAll, lcMessages, lang}) {
    // The pointer is tested before the character it points to, so null is not read. The return
    // ends the loop at the first usable value, whether it is English or not. The comparison minds
    // case and sees two bytes only: "en_GB.UTF-8" matches, "C" and "EN" do not.
    if (value && *value) return std::string_view(value).substr(0, 2) == "en";
  }
  // None of the three says anything, so the answer is no, which fits UsageText's German default.
  return false;
}

}  // namespace quadrix

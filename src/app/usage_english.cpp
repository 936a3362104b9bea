// SPDX-License-Identifier: GPL-3.0-or-later
// The command line's help in English, for a locale whose messages are English.
// The program's own screens stay German (see --reading-aid=en).

#include <string>
#include <string_view>

#include "app/command_line.h"
#include "app/usage_english.h"

#include "frontends/headless/headless_outputs.h"

namespace quadrix {

// Gives the English help as one string, and the test that tells whether a locale wants it.
// PrefersEnglish works on the three values passed in and does not read the environment itself, so
// null stands for a variable that is not set. UsageTextEnglish joins fixed text before and after
// the lines that HeadlessOutputHelp supplies for the headless outputs.
bool PrefersEnglish(const char* lcAll, const char* lcMessages, const char* lang) {
  // The order is the precedence: with LC_ALL "de_DE.UTF-8" and LANG "en_US.UTF-8" the first
  // decides, and the result is false.
  for (const char* value : {lcAll, lcMessages, lang}) {
    // A null or empty value leaves the decision to the next one. Two characters are compared, so
    // "en" and "en_GB.UTF-8" count and "C" does not; substr clips a value that is shorter.
    if (value && *value) return std::string_view(value).substr(0, 2) == "en";
  }
  return false;
}

std::string UsageTextEnglish() {
  // Neighbouring literals merge at compile time; only the two + signs around HeadlessOutputHelp
  // join at run time. In the lists of options and keys the description starts after 23 characters,
  // and a continued one is indented by as many blanks.
  return "Usage: quadrix [--frontend=auto|sdl|terminal|headless] [--mute] [--graphics=kitty|sixel|symbols]\n"
         "               [--reading-aid=en] [--keys=SCRIPT | --keys-file=FILE] [--screen-out=FILE] [--png-out=FILE]\n"
         "               [--log-out=FILE] [--trace-dir=DIRECTORY [--trace-png]]\n"
         "       quadrix --help | --version\n"
         "\n"
         "Quadrix 3.0, the mathematics program (in German): curve discussion, integral, n!, Newton's method,\n"
         "trigonometry, unusual graphs, signum, complex numbers, animation.\n"
         "\n"
         "  --frontend=auto      a window when a display can be reached, else the terminal (default)\n"
         "  --frontend=sdl       in a window (SDL2)\n"
         "  --frontend=terminal  in the terminal\n"
         "  --frontend=headless  without a screen, keys from a script, virtual clock\n"
         "  --mute               no sound\n"
         "  --graphics=...       graphics in the terminal: kitty, sixel or symbols\n"
         "  --reading-aid=en     terminal of 160 columns or more: the screen's texts in English beside it\n"
         "  --keys=SCRIPT        headless: the keys, e.g. \" 3{Enter}\" ({Enter} {Esc} {F1} {Up} {Code:N} {{)\n"
         "  --keys-file=FILE     headless: the keys from a file (16 MiB at most)\n"
         + HeadlessOutputHelp(true) +
         "\n"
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
         "             2 for a wrong command line or when no front-end can be reached.\n";
}

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/terminal/terminal_frontend.h"

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "frontends/common/run_program.h"
#include "frontends/terminal/ascii_glyphs.h"
#include "frontends/terminal/cursor_addressing.h"
#include "frontends/terminal/dynamic_colours.h"
#include "frontends/terminal/graphics_detection.h"
#include "frontends/terminal/graphics_view.h"
#include "frontends/terminal/input_charset.h"
#include "frontends/terminal/terminal_device.h"
#include "frontends/terminal/terminal_host.h"

namespace quadrix {
namespace {

std::string AsciiRow(const TextConsole& text, int row) {
  std::string line;
  for (int column = 1; column <= TextConsole::kColumns; ++column) {
    const std::uint8_t code = text.At(column, row).code;
    line += code == 0 ? ' ' : AsciiForCp437(code);
  }
  return line;
}

// The text screen as the program left it, down to its last row that holds
// anything, without trailing blanks: the PC's screen stays as the program
// ended, so the terminal's normal screen shows it after leaving.
std::string ScreenAsText(const TextConsole& text, bool ascii) {
  std::string lines;
  int lastRow = 0;
  std::string rows[TextConsole::kRows];
  for (int row = 1; row <= TextConsole::kRows; ++row) {
    std::string line = ascii ? AsciiRow(text, row) : text.RowText(row);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    if (!line.empty()) lastRow = row;
    rows[row - 1] = std::move(line);
  }
  for (int row = 1; row <= lastRow; ++row) lines += rows[row - 1] + "\n";
  return lines;
}

TerminalSettings SettingsFromEnvironment(const TerminalOptions& options) {
  TerminalSettings settings;
  settings.depth = DetectColourDepth(std::getenv("NO_COLOR"), std::getenv("COLORTERM"), std::getenv("TERM"));
  settings.mute = options.mute;
  settings.readingAid = options.readingAidEnglish;
  settings.ascii = !LocaleIsUtf8();
  settings.upperHalf = LocaleUpperHalf();
  settings.symbols = ChooseSymbolSet(settings.ascii, std::getenv("TERM"));
  return settings;
}

bool IsLinuxConsole(const char* term) {
  const std::string_view name = term ? term : "";
  return name == "linux" || name.starts_with("linux-");
}

// What the terminal can show, asking it what the environment leaves open:
// the graphics mode where the command line left it open, the pixel size of
// a cell where a picture needs it and the pty does not tell it, the largest
// sixel picture, which terminal program it is, its background and cursor
// colours, and, for an xterm that is not said to take direct colours, whether
// it does. Keys typed meanwhile
// are kept in typedAhead.
void AskTheTerminal(const TerminalOptions& options, TerminalDevice& device, TerminalSettings& settings,
                    std::string& typedAhead) {
  const char* term = std::getenv("TERM");
  const std::string_view termName = term ? term : "";
  const Multiplexer multiplexer = DetectMultiplexer(std::getenv("TMUX"), std::getenv("STY"), term);
  const bool decided = options.graphics != TerminalGraphics::kAuto || multiplexer == Multiplexer::kScreen;
  const TerminalSize size = device.Size();
  const bool sizeKnown = size.pixelWidth > 0 && size.pixelHeight > 0;
  if (decided) settings.graphics = ChooseGraphicsMode(options.graphics, nullptr, multiplexer);
  const bool mayShowPicture = !decided || settings.graphics != GraphicsMode::kSymbols;
  TerminalQuestions questions;
  questions.kitty = !decided && multiplexer == Multiplexer::kNone;
  questions.size = mayShowPicture && !sizeKnown;
  questions.sixelGeometry = !decided || settings.graphics == GraphicsMode::kSixel;
  // Inside a multiplexer the answer would be the multiplexer's; the Linux
  // console would print what it does not know.
  questions.identity = multiplexer == Multiplexer::kNone && !IsLinuxConsole(term);
  questions.directColour = multiplexer == Multiplexer::kNone && termName.starts_with("xterm") &&
                           (settings.depth == ColourDepth::kAnsi16 || settings.depth == ColourDepth::kIndexed256);
  questions.colours = questions.identity;
  std::optional<GraphicsReply> reply;
  if (questions.kitty || questions.size || questions.sixelGeometry || questions.identity || questions.directColour) {
    reply = AskTerminal(device, questions);
    typedAhead = reply->other;
  }
  const GraphicsReply* answer = reply ? &*reply : nullptr;
  if (!decided) settings.graphics = ChooseGraphicsMode(options.graphics, answer, multiplexer);
  if (!sizeKnown && answer) CellSizeFromReply(*answer, size.columns, size.rows, settings.cellWidth, settings.cellHeight);
  if (answer && answer->directColour) settings.depth = ColourDepth::kTrueColour;
  settings.sixelLimit = SixelLimitFromReply(answer);
  const TerminalProgram program = IdentifyTerminal(questions.identity ? answer : nullptr, std::getenv("MLTERM"),
                                                   std::getenv("XTERM_VERSION"), std::getenv("KITTY_WINDOW_ID"));
  settings.opaqueSixelUpdates = program == TerminalProgram::kMlterm;
  if (SetsCursorColour(program, multiplexer, term)) {
    settings.cursorColour = true;
    // A terminal without a cursor colour of its own draws it in its text
    // colour.
    if (answer) settings.cursorColourBack = answer->cursorColour.empty() ? answer->foreground : answer->cursorColour;
  }
  if (answer && settings.depth != ColourDepth::kNone && IsLightColour(answer->background)) {
    settings.backgroundBack = answer->background;
  }
}

}  // namespace

int RunTerminalFrontend(const TerminalOptions& options, const DriverSource& drivers) {
  if (const std::optional<std::string> refusal = CursorAddressingMissing(std::getenv("TERM"))) {
    std::cerr << *refusal << "\n";
    return 2;
  }
  TerminalSettings settings = SettingsFromEnvironment(options);
  RunOutcome outcome;
  int stopSignal = 0;
  std::string finalScreen;
  {
    TerminalDevice device(STDIN_FILENO, STDOUT_FILENO);
    if (!device.Enter()) {
      std::cerr << "quadrix: das Terminal lässt sich nicht in den Rohmodus schalten\n";
      return 2;
    }
    std::string typedAhead;
    AskTheTerminal(options, device, settings, typedAhead);
    TerminalHost host(device, settings);
    ProgramRun run(host, drivers);
    host.TypedAhead(typedAhead);
    outcome = run.Run();
    stopSignal = host.StopSignal();
    if (outcome.ended) finalScreen = ScreenAsText(run.pc().text, settings.ascii);
  }  // the terminal is given back here

  if (stopSignal != 0) {
    // End as the signal would have ended the program, now that the terminal
    // is restored.
    signal(stopSignal, SIG_DFL);
    raise(stopSignal);
    return 128 + stopSignal;
  }
  std::cout << finalScreen << std::flush;
  ReportFailure(outcome);
  return outcome.ended ? outcome.exitCode : 0;
}

}  // namespace quadrix

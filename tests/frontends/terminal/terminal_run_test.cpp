// SPDX-License-Identifier: GPL-3.0-or-later
// The built program run in a pseudo-terminal: what the terminal shows, how it
// takes keys, and that the terminal is given back on every way out.

#if QUADRIX_HAVE_VTERM

#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <ostream>
#include <sstream>
#include <string>

#include "frontends/terminal/graphics_view.h"
#include "frontends/terminal/picture_texts.h"
#include "platform/cp437.h"
#include "render/cursor_visibility.h"
#include "pty_terminal.h"
#include "support/session.h"

namespace quadrix::testing {
namespace {

constexpr std::string_view kEnterAltScreen = "\x1b[?1049h";
constexpr std::string_view kLeaveAltScreen = "\x1b[?1049l";

bool SameModes(const struct termios& a, const struct termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
         std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

// The alternate screen was entered and, at the end of the output, left.
bool LeftAltScreen(const PtyTerminal& terminal) {
  const std::size_t entered = terminal.Output().rfind(kEnterAltScreen);
  const std::size_t left = terminal.Output().rfind(kLeaveAltScreen);
  return entered != std::string::npos && left != std::string::npos && left > entered && !terminal.AltScreen();
}

void WaitForRawMode(PtyTerminal& terminal) {
  ASSERT_TRUE(terminal.WaitUntil([&] { return terminal.Output().find(kEnterAltScreen) != std::string::npos; }))
      << "the program did not take over the terminal";
}

// Cell by cell: the terminal shows the headless run's screen, from its row
// firstRow on in a terminal of the given rows. A blinking cell may be in its
// hidden phase. In a terminal of fewer than 25 rows the marker's column of
// the edge rows is left out.
std::string ScreenDifferences(const PtyTerminal& terminal, const Session& session, int firstRow = 1,
                              int rows = TextConsole::kRows) {
  std::string differences;
  const TextConsole& text = session.text();
  for (int row = firstRow; row < firstRow + rows; ++row) {
    const int shownRow = row - firstRow + 1;
    for (int column = 1; column <= TextConsole::kColumns; ++column) {
      if (rows < TextConsole::kRows && column == TextConsole::kColumns && (shownRow == 1 || shownRow == rows)) continue;
      const Cell& cell = text.At(column, row);
      const char32_t expected = cell.code == 0 ? U' ' : Cp437ToUnicode(cell.code);
      const char32_t shown = terminal.Glyph(column, shownRow);
      const bool glyphOk = shown == expected || (cell.Blinks() && shown == U' ');
      const int foreground = terminal.PcForeground(column, shownRow);
      const int background = terminal.PcBackground(column, shownRow);
      if (glyphOk && foreground == cell.Foreground() && background == cell.Background()) continue;
      std::string shownText;
      AppendUtf8(shownText, shown);
      differences += "column " + std::to_string(column) + ", row " + std::to_string(row) + ": expected " +
                     cell.ToString() + ", shown '" + shownText + "' fg=" + std::to_string(foreground) +
                     " bg=" + std::to_string(background) + "\n";
      if (differences.size() > 2000) return differences + "…\n";
    }
  }
  // The cursor shows where the window would show it: not on a cell whose
  // text colour is its background.
  const TextPosition cursor = text.Cursor();
  const bool visible = CursorCanBeSeen(text);
  if (terminal.CursorVisible() != visible ||
      (visible && (terminal.CursorColumn() != cursor.column || terminal.CursorRow() != cursor.row - firstRow + 1))) {
    differences += "cursor: expected " + std::to_string(cursor.column) + "," + std::to_string(cursor.row) +
                   (visible ? "" : " (hidden)") + ", shown " + std::to_string(terminal.CursorColumn()) + "," +
                   std::to_string(terminal.CursorRow()) + (terminal.CursorVisible() ? "" : " (hidden)") + "\n";
  }
  return differences;
}

struct ColourCase {
  const char* name;
  std::vector<std::string> environment;
  friend std::ostream& operator<<(std::ostream& out, const ColourCase& c) { return out << c.name; }
};

class TerminalShowsHeadlessScreen : public ::testing::TestWithParam<ColourCase> {};

// The same keys typed into the terminal and into a headless run give the
// same characters and colours on every cell, in every colour depth.
TEST_P(TerminalShowsHeadlessScreen, MenuAndFactorialForm) {
  struct Step {
    std::string typed;      // into the terminal
    std::string keyScript;  // the headless run's whole script so far
  };
  const Step steps[] = {
      {" ", " "},            // ahead of the title animation: ends the splash, passes the disclaimer
      {"3", " 3"},           // the factorial topic
      {"5\r", " 35{Enter}"}, // its form with the results
  };
  PtyOptions options;
  options.environment = GetParam().environment;
  PtyTerminal terminal(options);
  WaitForRawMode(terminal);
  for (const Step& step : steps) {
    terminal.Type(step.typed);
    Session session;
    session.Run(step.keyScript);
    ASSERT_FALSE(session.Ended());
    std::string differences;
    const bool same = terminal.WaitUntil([&] { return (differences = ScreenDifferences(terminal, session)).empty(); },
                                         20000);
    EXPECT_TRUE(same) << "after " << step.keyScript << ":\n" << differences << terminal.ScreenText();
  }
}

INSTANTIATE_TEST_SUITE_P(
    ColourDepths, TerminalShowsHeadlessScreen,
    ::testing::Values(ColourCase{"TrueColour", {"TERM=xterm-256color", "COLORTERM=truecolor"}},
                      ColourCase{"Colours256", {"TERM=xterm-256color"}},
                      ColourCase{"Ansi16", {"TERM=xterm"}}),
    [](const ::testing::TestParamInfo<ColourCase>& info) { return std::string(info.param.name); });

TEST(TerminalRunTest, WithoutColoursTheMenuBoxIsInReverseVideo) {
  PtyOptions options;
  options.environment = {"TERM=xterm-256color", "COLORTERM=truecolor", "NO_COLOR=1"};
  PtyTerminal terminal(options);
  WaitForRawMode(terminal);
  terminal.Type(" ");
  ASSERT_TRUE(terminal.WaitForText("> 1 <"));
  terminal.ReadFor(300);
  int reverse = 0;
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      EXPECT_TRUE(terminal.DefaultColours(column, row)) << "column " << column << ", row " << row;
      reverse += terminal.Reverse(column, row);
    }
  }
  EXPECT_GT(reverse, 100);  // the blue box
  EXPECT_EQ(terminal.Output().find("\x1b[38;"), std::string::npos);
}

TEST(TerminalRunTest, EscapeAtTheMenuEndsTheRunAndLeavesTheExitTexts) {
  PtyTerminal terminal(PtyOptions{});
  const struct termios before = terminal.Modes();
  WaitForRawMode(terminal);
  terminal.Type(" ");
  ASSERT_TRUE(terminal.WaitForText("> 1 <"));
  terminal.Type("\x1b");  // a lone Escape: delivered after the short wait for a sequence
  const std::optional<int> status = terminal.WaitForExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
  EXPECT_TRUE(LeftAltScreen(terminal));
  EXPECT_TRUE(SameModes(before, terminal.Modes()));
  EXPECT_NE(terminal.ScreenText().find("au revoir....."), std::string::npos) << terminal.ScreenText();
}

long CpuTicks(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string stat;
  std::getline(file, stat);
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string field;
  long ticks = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14 || i == 15) ticks += std::stol(field);  // utime, stime
  }
  return ticks;
}

// Waiting for a key at the menu sleeps in poll(); it only wakes to blink the
// dedication on row 1, and then sends just the cells that changed.
TEST(TerminalRunTest, WaitingAtTheMenuCostsAlmostNothing) {
  PtyTerminal terminal(PtyOptions{});
  WaitForRawMode(terminal);
  terminal.Type(" ");
  ASSERT_TRUE(terminal.WaitForText("> 1 <"));
  terminal.ReadFor(500);
  const long ticksBefore = CpuTicks(terminal.Pid());
  const std::size_t bytesBefore = terminal.Output().size();
  terminal.ReadFor(2000);
  EXPECT_LT(CpuTicks(terminal.Pid()) - ticksBefore, 20) << "CPU time in 2 s, in clock ticks";
  const std::size_t sent = terminal.Output().size() - bytesBefore;
  EXPECT_GT(sent, 0u) << "the blinking row";
  EXPECT_LT(sent, 8000u) << "about eight blink changes of one row, not whole screens";
}

// The 440 Hz signals ring the bell: the disclaimer's warning once on the
// way to the menu, then the rejection tone; the title's ticks do not.
TEST(TerminalRunTest, SignalTonesRingTheBellUnlessMuted) {
  for (const bool mute : {false, true}) {
    PtyOptions options;
    if (mute) options.arguments.push_back("--mute");
    PtyTerminal terminal(options);
    WaitForRawMode(terminal);
    terminal.Type(" ");
    ASSERT_TRUE(terminal.WaitForText("> 1 <"));
    terminal.ReadFor(200);
    const int bellsAtMenu = terminal.Bells();
    terminal.Type("x");  // not a menu key: the error tone
    ASSERT_TRUE(terminal.WaitForText("E R R O R"));
    terminal.ReadFor(300);
    if (mute) {
      EXPECT_EQ(terminal.Bells(), 0);
    } else {
      EXPECT_EQ(bellsAtMenu, 1);
      EXPECT_EQ(terminal.Bells(), bellsAtMenu + 1);
    }
  }
}

TEST(TerminalRunTest, SmallTerminalShowsANoticeUntilItIsLargeEnough) {
  PtyOptions options;
  options.columns = 60;
  options.rows = 20;
  PtyTerminal terminal(options);
  ASSERT_TRUE(terminal.WaitForText("Bitte das Terminal auf mindestens 80 × 24 Zeichen")) << terminal.ScreenText();
  terminal.Resize(100, 30);
  ASSERT_TRUE(terminal.WaitForText("Tervanko")) << terminal.ScreenText();  // the title
  EXPECT_EQ(terminal.ScreenText().find("Bitte das Terminal"), std::string::npos);
  terminal.Type(" ");
  ASSERT_TRUE(terminal.WaitForText("> 1 <"));
  terminal.Resize(70, 25);  // too narrow again, then back: the menu is drawn anew
  ASSERT_TRUE(terminal.WaitForText("vergrößern"));
  terminal.Resize(80, 25);
  ASSERT_TRUE(terminal.WaitForText("> 9 <")) << terminal.ScreenText();
}

// 24 rows show rows 1-24 of the PC's 25, or rows 2-25 while the cursor
// stands on row 25, with an arrow at the edge where a row is hidden.
TEST(TerminalRunTest, In24RowsTheViewFollowsTheCursorRow) {
  struct Step {
    std::string typed, keyScript;
    int firstRow;
  };
  const Step steps[] = {{" ", " ", 1}, {"35\r", " 35{Enter}", 2}, {" ", " 35{Enter} ", 1}};
  PtyOptions options;
  options.rows = 24;
  PtyTerminal terminal(options);
  WaitForRawMode(terminal);
  for (const Step& step : steps) {
    terminal.Type(step.typed);
    Session session;
    session.Run(step.keyScript);
    ASSERT_EQ(session.text().Cursor().row >= 25, step.firstRow == 2) << step.keyScript;
    std::string differences;
    const bool same = terminal.WaitUntil(
        [&] { return (differences = ScreenDifferences(terminal, session, step.firstRow, 24)).empty(); }, 20000);
    EXPECT_TRUE(same) << "after " << step.keyScript << ":\n" << differences << terminal.ScreenText();
    EXPECT_EQ(terminal.Glyph(80, step.firstRow == 2 ? 1 : 24), step.firstRow == 2 ? U'▲' : U'▼');
  }
}

struct SignalCase {
  const char* name;
  int signal;
  const char* typed;  // the key that raises it, or null to send it
  friend std::ostream& operator<<(std::ostream& out, const SignalCase& c) { return out << c.name; }
};

class TerminalRestoredAfterSignal : public ::testing::TestWithParam<SignalCase> {};

// Ended from outside (or by a crash), the program gives the terminal back and
// then ends by the signal.
TEST_P(TerminalRestoredAfterSignal, ModesAndScreenAreBack) {
  PtyTerminal terminal(PtyOptions{});
  const struct termios before = terminal.Modes();
  WaitForRawMode(terminal);
  terminal.Type(" ");
  ASSERT_TRUE(terminal.WaitForText("> 1 <"));
  if (GetParam().typed) {
    terminal.Type(GetParam().typed);
  } else {
    terminal.Signal(GetParam().signal);
  }
  const std::optional<int> status = terminal.WaitForExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFSIGNALED(*status)) << *status;
  EXPECT_EQ(WTERMSIG(*status), GetParam().signal);
  EXPECT_TRUE(LeftAltScreen(terminal));
  EXPECT_TRUE(SameModes(before, terminal.Modes()));
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminalRestoredAfterSignal,
                         ::testing::Values(SignalCase{"CtrlC", SIGINT, "\x03"}, SignalCase{"Term", SIGTERM, nullptr},
                                           SignalCase{"HangUp", SIGHUP, nullptr},
                                           SignalCase{"Segfault", SIGSEGV, nullptr},
                                           SignalCase{"Abort", SIGABRT, nullptr}),
                         [](const ::testing::TestParamInfo<SignalCase>& info) { return std::string(info.param.name); });

TEST(TerminalRunTest, CtrlZGivesTheTerminalBackAndContinuingRedraws) {
  PtyTerminal terminal(PtyOptions{});
  const struct termios before = terminal.Modes();
  WaitForRawMode(terminal);
  terminal.Type(" ");
  ASSERT_TRUE(terminal.WaitForText("> 1 <"));
  terminal.Type("\x1a");
  ASSERT_TRUE(terminal.WaitForStop());
  EXPECT_TRUE(LeftAltScreen(terminal));
  EXPECT_TRUE(SameModes(before, terminal.Modes()));

  terminal.Signal(SIGCONT);
  ASSERT_TRUE(terminal.WaitUntil([&] { return terminal.AltScreen(); }));
  ASSERT_TRUE(terminal.WaitForText("> 1 <")) << terminal.ScreenText();
  terminal.Type("0");
  const std::optional<int> status = terminal.WaitForExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
  EXPECT_TRUE(SameModes(before, terminal.Modes()));
}

// Without the driver file the first drawing ends the program with exit code
// 1 and the service's message; the terminal is given back all the same.
TEST(TerminalRunTest, GraphicsFailureEndsWithCodeOneAndRestoresTheTerminal) {
  const std::filesystem::path directory =
      std::filesystem::temp_directory_path() / ("quadrix-no-drv-" + std::to_string(getpid()));
  std::filesystem::create_directories(directory);
  std::filesystem::copy_file("quadrix", directory / "quadrix", std::filesystem::copy_options::overwrite_existing);
  PtyOptions options;
  options.program = (directory / "quadrix").string();
  options.directory = directory.string();
  {
    PtyTerminal terminal(options);
    const struct termios before = terminal.Modes();
    WaitForRawMode(terminal);
    terminal.Type(" 6");
    const std::optional<int> status = terminal.WaitForExit();
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << *status;
    EXPECT_TRUE(LeftAltScreen(terminal));
    EXPECT_TRUE(SameModes(before, terminal.Modes()));
    // Written behind the menu's prompt, it runs on into the next row.
    std::string screen = terminal.ScreenText();
    std::erase(screen, '\n');
    EXPECT_NE(screen.find("BGI Error: Graphics not initialized (use InitGraph)"), std::string::npos)
        << terminal.ScreenText();
  }
  std::filesystem::remove_all(directory);
}

// The colours among a cell's source pixels, as the symbols view maps cells
// to pixels (each cell is 2 × 4 dots, each dot a block of pixels).
std::array<int, 16> ColoursUnderCell(const GraphicsPixels& pixels, const CellArea& area, int column, int row) {
  const int dotsWide = area.columns * 2, dotsHigh = area.rows * 4;
  const int left = (column * 2) * GraphicsScreen::kWidth / dotsWide;
  const int right = std::max(left + 1, (column * 2 + 2) * GraphicsScreen::kWidth / dotsWide);
  const int top = (row * 4) * GraphicsScreen::kHeight / dotsHigh;
  const int bottom = std::max(top + 1, (row * 4 + 4) * GraphicsScreen::kHeight / dotsHigh);
  std::array<int, 16> counts{};
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) ++counts[pixels[static_cast<std::size_t>(y) * GraphicsScreen::kWidth + x]];
  }
  return counts;
}

// The first unusual graph, x · sin x, in Braille symbols: every cell over
// yellow curve pixels alone shows dots in yellow, every cell over white frame
// pixels alone dots in white, and cells over black stay empty. The texts are
// characters of their own and leave the dots.
TEST(TerminalRunTest, PlotInSymbolsShowsTheCurveInYellowOnItsFrame) {
  Session session;
  session.Run(" 6");  // stops at the plotter's wait for SPACE, the picture complete
  ASSERT_TRUE(session.pc().graphics.IsOpen());
  const GraphicsScreen& screen = session.pc().graphics;
  const CellArea area = FitPicture(TerminalSize{80, 25, 0, 0}, GraphicsMode::kSymbols);
  auto withoutTexts = std::make_unique<GraphicsPixels>(screen.Pixels());
  EraseTexts(screen.Texts(), *withoutTexts);
  std::set<std::pair<int, int>> textCells;
  for (const PlacedText& text : PlaceTexts(screen.Texts(), area, 80)) {
    for (int i = 0; i < static_cast<int>(text.glyphs.size()); ++i) textCells.insert({text.column + i, text.row});
  }

  PtyOptions options;
  options.arguments.push_back("--graphics=symbols");
  PtyTerminal terminal(options);
  WaitForRawMode(terminal);
  terminal.Type(" 6");
  std::string differences;
  int curveCells = 0, frameCells = 0;
  auto matches = [&] {
    differences.clear();
    curveCells = frameCells = 0;
    for (int row = 0; row < area.rows; ++row) {
      for (int column = 0; column < area.columns; ++column) {
        if (textCells.contains({area.column + column, area.row + row})) continue;
        const std::array<int, 16> colours = ColoursUnderCell(*withoutTexts, area, column, row);
        const int tColumn = area.column + column + 1, tRow = area.row + row + 1;
        const char32_t glyph = terminal.Glyph(tColumn, tRow);
        const bool dots = glyph != U' ' && glyph != U'\u2800';  // U+2800 is the empty Braille cell
        int total = 0;
        for (int c = 1; c < 16; ++c) total += colours[c];
        int expected = -1;
        if (total == 0) {
          expected = 0;
        } else if (colours[14] == total) {
          expected = 14;
          ++curveCells;
        } else if (colours[15] == total) {
          expected = 15;
          ++frameCells;
        }
        if (expected < 0) continue;  // mixed colours: either may win
        const bool ok = expected == 0 ? !dots : dots && terminal.PcForeground(tColumn, tRow) == expected;
        if (!ok) {
          differences += "cell " + std::to_string(tColumn) + "," + std::to_string(tRow) + ": expected " +
                         (expected == 0 ? "empty" : "colour " + std::to_string(expected)) + "\n";
        }
      }
    }
    return differences.empty();
  };
  EXPECT_TRUE(terminal.WaitUntil(matches, 30000)) << differences << terminal.ScreenText();
  EXPECT_GT(curveCells, 80);  // the curve runs across the whole picture
  EXPECT_GT(frameCells, 40) << "the two axes, where no text stands";
}

}  // namespace
}  // namespace quadrix::testing

#endif  // QUADRIX_HAVE_VTERM

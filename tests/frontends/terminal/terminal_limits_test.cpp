// SPDX-License-Identifier: GPL-3.0-or-later
// Real terminals' limits, with a scripted terminal in a pty: one without an
// alternate screen (and the real GNU screen with altscreen off), the cursor
// colour on light terminals, a Latin-1 keyboard.

#if QUADRIX_HAVE_VTERM

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "frontends/terminal/dynamic_colours.h"
#include "pty_terminal.h"
#include "support/session.h"

namespace quadrix::testing {
namespace {

constexpr std::string_view kEnterAltScreen = "\x1b[?1049h";
constexpr std::string_view kLeaveAltScreen = "\x1b[?1049l";
// Rows of the menu that must not be left on the terminal's screen.
constexpr const char* kMenuRows[] = {"Nummer eingeben", "> 1 <", "> 9 <"};

std::string MenuRowsShown(const std::string& screen) {
  std::string shown;
  for (const char* row : kMenuRows) {
    if (screen.find(row) != std::string::npos) shown += std::string(row) + "\n";
  }
  return shown;
}

// A terminal that ignores ?1049 keeps one screen: leaving blanks it, so the
// exit texts stand alone.
TEST(TerminalLimitsTest, TerminalWithoutAlternateScreenIsLeftClean) {
  PtyOptions options;
  options.alternateScreen = false;
  PtyTerminal terminal(options);
  terminal.Type(" ");
  ASSERT_TRUE(terminal.WaitForText("> 1 <")) << terminal.ScreenText();
  terminal.Type("0");
  const std::optional<int> status = terminal.WaitForExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
  EXPECT_EQ(MenuRowsShown(terminal.ScreenText()), "") << terminal.ScreenText();
  EXPECT_NE(terminal.ScreenText().find("au revoir....."), std::string::npos) << terminal.ScreenText();
}

std::filesystem::path FreshFolder(const std::string& name) {
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / (name + std::to_string(getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
  return folder;
}

// GNU screen with its default altscreen off: after the program ends, the
// window (kept by zombie) shows the exit texts and no row of the menu.
TEST(TerminalLimitsTest, GnuScreenWithoutAltscreenIsLeftClean) {
  ASSERT_EQ(access("/usr/bin/screen", X_OK), 0) << "GNU screen is missing: scripts/install-deps.sh installs it";
  const std::filesystem::path folder = FreshFolder("quadrix-screen-");
  std::ofstream(folder / "screenrc") << "altscreen off\nstartup_message off\nzombie qr\n";
  PtyOptions options;
  options.program = "/usr/bin/screen";
  const std::string program = std::filesystem::absolute("quadrix").string();
  options.arguments = {"-c", (folder / "screenrc").string(), program, "--frontend=terminal"};
  options.environment = {"TERM=xterm-256color", "SCREENDIR=" + (folder / "sockets").string(),
                         "HOME=" + folder.string(), "SHELL=/bin/sh"};
  std::filesystem::create_directories(folder / "sockets");
  std::filesystem::permissions(folder / "sockets", std::filesystem::perms::owner_all);
  PtyTerminal terminal(options);
  terminal.Type(" ");
  ASSERT_TRUE(terminal.WaitForText("> 1 <", 30000)) << terminal.ScreenText();
  terminal.Type("0");
  ASSERT_TRUE(terminal.WaitForText("au revoir.....", 30000)) << terminal.ScreenText();
  terminal.ReadFor(300);
  EXPECT_EQ(MenuRowsShown(terminal.ScreenText()), "") << terminal.ScreenText();
  terminal.Type("q");  // the dead window goes, and screen with it
  EXPECT_TRUE(terminal.WaitForExit(30000).has_value()) << terminal.ScreenText();
  std::filesystem::remove_all(folder);
}

struct CursorColourCase {
  const char* name;
  std::vector<std::string> environment;
  std::vector<std::pair<std::string, std::string>> replies;
  bool set;
  std::string cursorBack = std::string(kResetCursorColour);  // what gives the cursor colour back
  std::string backgroundBack = "";                           // what gives a lent background back, "": none lent
};

class CursorColour : public ::testing::TestWithParam<CursorColourCase> {};

// A terminal that draws its cursor in its text colour (urxvt, mlterm, which
// answer no XTVERSION) gets the PC's light grey while the program runs, and
// its own colour back at the end, also after Ctrl-Z: as it named it when
// asked, else by OSC 112; xterm, kitty and the Linux console are left
// alone. A light background is lent the PC's black the same way.
TEST_P(CursorColour, SetWhileRunningAndGivenBack) {
  const CursorColourCase& c = GetParam();
  PtyOptions options;
  options.environment = c.environment;
  options.replies = c.replies;
  PtyTerminal terminal(options);
  terminal.Type(" ");
  ASSERT_TRUE(terminal.WaitForText("> 1 <")) << terminal.ScreenText();
  terminal.Type("\x1a");
  ASSERT_TRUE(terminal.WaitForStop());
  const std::size_t stoppedAt = terminal.Output().size();
  terminal.Signal(SIGCONT);
  ASSERT_TRUE(terminal.WaitUntil([&] { return terminal.Output().find(kEnterAltScreen, stoppedAt) != std::string::npos; }));
  terminal.ReadFor(200);
  terminal.Type("0");
  ASSERT_TRUE(terminal.WaitForExit().has_value());
  const std::string& output = terminal.Output();
  const std::size_t set = output.find(kSetCursorColour);
  EXPECT_EQ(output.find(kSetBackground) != std::string::npos, !c.backgroundBack.empty());
  if (!c.backgroundBack.empty()) {
    EXPECT_LT(output.rfind(kSetBackground), output.rfind(c.backgroundBack));
    EXPECT_LT(output.rfind(c.backgroundBack), output.rfind(kLeaveAltScreen));
  }
  if (!c.set) {
    EXPECT_EQ(set, std::string::npos);
    EXPECT_EQ(output.find(kResetCursorColour), std::string::npos);
    return;
  }
  // Set after each entering, reset before each leaving.
  std::size_t from = 0;
  for (int round = 0; round < 2; ++round) {
    const std::size_t entered = output.find(kEnterAltScreen, from);
    const std::size_t left = output.find(kLeaveAltScreen, from);
    ASSERT_NE(entered, std::string::npos) << round;
    ASSERT_NE(left, std::string::npos) << round;
    const std::size_t setAt = output.find(kSetCursorColour, entered);
    const std::size_t resetAt = output.find(c.cursorBack, setAt);
    EXPECT_LT(setAt, left) << round;
    EXPECT_LT(resetAt, left) << round;
    EXPECT_EQ(output.find(kSetCursorColour, resetAt), output.find(kSetCursorColour, left)) << round;
    from = left + 1;
  }
  EXPECT_LT(output.rfind(c.cursorBack), output.rfind(kLeaveAltScreen));
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, CursorColour,
    ::testing::Values(
        CursorColourCase{"Unknown", {"TERM=rxvt-unicode-256color"}, {}, true},
        CursorColourCase{"MltermOverSsh",
                         {"TERM=xterm"},
                         {{"\x1b[>c", "\x1b[>24;279;0c"},
                          {"\x1b]11;?\x07", "\x1b]11;rgb:ffff/ffff/ffff\x1b\\"},
                          {"\x1b]10;?\x07", "\x1b]10;rgb:0000/0000/0000\x1b\\"}},
                         true,
                         "\x1b]12;rgb:0000/0000/0000\x07",
                         "\x1b]11;rgb:ffff/ffff/ffff\x07"},
        CursorColourCase{"NamesItsCursorColour",
                         {"TERM=xterm-256color"},
                         {{"\x1b]12;?\x07", "\x1b]12;rgb:2020/4040/ffff\x07"},
                          {"\x1b]11;?\x07", "\x1b]11;rgb:1010/1010/1010\x07"}},
                         true,
                         "\x1b]12;rgb:2020/4040/ffff\x07"},
        CursorColourCase{"Xterm",
                         {"TERM=xterm-256color"},
                         {{"\x1b[>0q", "\x1bP>|XTerm(379)\x1b\\"}, {"\x1b]11;?\x07", "\x1b]11;rgb:ffff/ffff/ffff\x07"}},
                         false,
                         "",
                         "\x1b]11;rgb:ffff/ffff/ffff\x07"},
        CursorColourCase{"Kitty", {"TERM=xterm-kitty", "KITTY_WINDOW_ID=1"}, {}, false},
        CursorColourCase{"LinuxConsole", {"TERM=linux"}, {}, false}),
    [](const ::testing::TestParamInfo<CursorColourCase>& info) { return std::string(info.param.name); });

// TERM=xterm says 16 colours, but an xterm that keeps a direct colour asked
// back with DECRQSS gets the PC's exact ones.
TEST(TerminalLimitsTest, XtermThatKeepsDirectColoursGetsThem) {
  for (const bool answers : {false, true}) {
    PtyOptions options;
    options.environment = {"TERM=xterm"};
    if (answers) options.replies = {{"\x1bP$qm\x1b\\", "\x1bP1$r0;48:2::1:2:3m\x1b\\"}};
    PtyTerminal terminal(options);
    terminal.Type(" ");
    ASSERT_TRUE(terminal.WaitForText("> 1 <")) << terminal.ScreenText();
    const std::string menu = terminal.Output().substr(terminal.Output().find(kEnterAltScreen));
    EXPECT_EQ(menu.find("38;2;255;255;255") != std::string::npos, answers) << "white as RGB";
    EXPECT_EQ(menu.find("\x1b[97") != std::string::npos, !answers) << "white as bright ANSI white";
  }
}

// A locale of ISO-8859-1, made with localedef where the test can write.
std::filesystem::path Latin1Locales() {
  const std::filesystem::path folder = FreshFolder("quadrix-locales-");
  const std::string command =
      "localedef -i de_DE -f ISO-8859-1 '" + (folder / "de_DE.ISO-8859-1").string() + "' >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  if (status != 0) ADD_FAILURE() << "localedef failed (" << status << "): the package locales has its sources";
  return folder;
}

// In de_DE.ISO-8859-1 the terminal sends ä as the byte 0xE4: the number
// field echoes it (as "a", the screen being in ASCII there) like any other
// character it takes, where read as UTF-8 it vanished.
TEST(TerminalLimitsTest, Latin1KeyboardTypesUmlauts) {
  const std::filesystem::path locales = Latin1Locales();
  Session session;
  session.Run(" 3");
  const TextPosition field = session.text().Cursor();
  PtyOptions options;
  options.environment = {"TERM=xterm-256color", "COLORTERM=truecolor", "LOCPATH=" + locales.string(),
                         "LC_ALL=de_DE.ISO-8859-1"};
  PtyTerminal terminal(options);
  terminal.Type(" 3");
  ASSERT_TRUE(terminal.WaitUntil([&] {
    return terminal.CursorColumn() == field.column && terminal.CursorRow() == field.row && terminal.CursorVisible();
  })) << terminal.ScreenText();
  terminal.Type("\xE4" "5");
  EXPECT_TRUE(terminal.WaitUntil([&] {
    return terminal.Glyph(field.column, field.row) == U'a' && terminal.Glyph(field.column + 1, field.row) == U'5';
  })) << terminal.ScreenText();
  std::filesystem::remove_all(locales);
}

}  // namespace
}  // namespace quadrix::testing

#endif  // QUADRIX_HAVE_VTERM

// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal front-end where terminals differ: one that cannot place its
// cursor, a locale that is not UTF-8, the cursor where the program hides it.

#if QUADRIX_HAVE_VTERM

#include <sys/wait.h>

#include <gtest/gtest.h>

#include <string>

#include "frontends/terminal/ascii_glyphs.h"
#include "platform/cp437.h"
#include "pty_terminal.h"

namespace quadrix::testing {
namespace {

TEST(TerminalPolishTest, TerminalWithoutCursorAddressingGetsOneGermanLineAndCodeTwo) {
  for (const char* term : {"TERM=dumb", "TERM="}) {
    PtyOptions options;
    options.environment = {term};
    PtyTerminal terminal(options);
    const std::optional<int> status = terminal.WaitForExit();
    ASSERT_TRUE(status.has_value()) << term;
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 2) << term << ": " << *status;
    EXPECT_EQ(terminal.Output().find('\x1b'), std::string::npos) << term << ": " << terminal.Output();
    EXPECT_NE(terminal.Output().find("kann den Cursor nicht setzen"), std::string::npos) << terminal.Output();
    EXPECT_EQ(std::count(terminal.Output().begin(), terminal.Output().end(), '\n'), 1) << terminal.Output();
  }
}

// In the C locale the menu's box is drawn in + - |, umlauts lose their dots,
// and nothing outside ASCII is sent.
TEST(TerminalPolishTest, LocaleWithoutUtf8GetsAscii) {
  PtyOptions options;
  options.environment = {"TERM=xterm-256color", "COLORTERM=truecolor", "LC_ALL=C"};
  PtyTerminal terminal(options);
  terminal.Type(" ");
  ASSERT_TRUE(terminal.WaitForText("> 1 <")) << terminal.ScreenText();
  terminal.Type("35\r");
  ASSERT_TRUE(terminal.WaitForText("Drucke SPACE")) << terminal.ScreenText();
  const std::string screen = terminal.ScreenText();
  EXPECT_NE(screen.find("+----"), std::string::npos) << screen;
  EXPECT_NE(screen.find("|"), std::string::npos) << screen;
  for (const char byte : terminal.Output()) {
    ASSERT_EQ(static_cast<unsigned char>(byte) & 0x80, 0) << "a byte outside ASCII in the output";
  }
}

TEST(TerminalPolishTest, AsciiStandIns) {
  const struct {
    char32_t glyph;
    char ascii;
  } cases[] = {{U'a', 'a'}, {U'ü', 'u'}, {U'Ä', 'A'}, {U'ß', 's'}, {U'─', '-'}, {U'║', '|'}, {U'╔', '+'},
               {U'┼', '+'}, {U'█', '#'}, {U'░', '#'}, {U'π', 'p'}, {U'≥', '>'}, {U'▲', '^'}, {U'×', 'x'},
               {U'⠿', '?'}};
  for (const auto& c : cases) EXPECT_EQ(AsciiFor(c.glyph), c.ascii) << static_cast<std::uint32_t>(c.glyph);
}

// The final screen's rows go from the console's codes straight to ASCII:
// for every code the same character as by way of its glyph.
TEST(TerminalPolishTest, AsciiOfACodeIsTheAsciiOfItsGlyph) {
  for (int code = 1; code < 256; ++code) {
    const auto byte = static_cast<std::uint8_t>(code);
    EXPECT_EQ(AsciiForCp437(byte), AsciiFor(Cp437ToUnicode(byte))) << code;
  }
}

// The title animation writes in the background's colour, so the window
// shows no cursor; neither does the terminal. At the menu it is back.
TEST(TerminalPolishTest, CursorHiddenDuringTheTitleAnimation) {
  PtyTerminal terminal(PtyOptions{});
  ASSERT_TRUE(terminal.WaitForText("Tervanko")) << terminal.ScreenText();
  EXPECT_FALSE(terminal.CursorVisible());
  terminal.Type(" ");
  ASSERT_TRUE(terminal.WaitForText("> 1 <"));
  EXPECT_TRUE(terminal.WaitUntil([&] { return terminal.CursorVisible(); }));
}

}  // namespace
}  // namespace quadrix::testing

#endif  // QUADRIX_HAVE_VTERM

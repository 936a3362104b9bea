// SPDX-License-Identifier: GPL-3.0-or-later
// Finding out the graphics mode from the terminal's answers, read from
// replies as terminals send them.

#include "frontends/terminal/graphics_detection.h"

#include <gtest/gtest.h>

namespace quadrix {
namespace {

// Feeds raw terminal bytes to ParseGraphicsReply and checks what it finds and what it leaves over.
// The later tests use such parsed replies, or hand-made ones, to decide on cell size, sixel limit,
// terminal program and graphics mode.
TEST(GraphicsDetectionTest, RepliesAreParsed) {
  struct Case {
    const char* name;
    std::string_view bytes;
    // complete stands for the closing answer, ESC [ ? … c, having arrived in full. sixel and kitty
    // are independent of it and of each other.
    bool complete, sixel, kitty;
    // The bytes that belong to no recognised answer, in their order. They may be keys the user
    // typed meanwhile, so they must not get lost.
    std::string_view other;
  };
  // Sixel comes from parameter 4 of the closing answer: "?62;4c" has it, "?64;14;44c" does not.
  // Kitty needs the OK; an error text in the same frame counts as no. In the row that is cut off,
  // the kitty answer is already taken while the unfinished "ESC [ ? 62 ;" stays in other, so it
  // can be parsed again with the bytes that follow.
  const Case cases[] = {
      {"xterm -ti vt340", "\x1b[?63;1;2;4;6;9;15;16;22;28c", true, true, false, ""},
      {"xterm without sixel", "\x1b[?64;1;2;6;9;15;16;22;28c", true, false, false, ""},
      {"kitty", "\x1b_Gi=31;OK\x1b\\\x1b[?62;c", true, false, true, ""},
      {"kitty refusing the format", "\x1b_Gi=31;EINVAL:bad format\x1b\\\x1b[?62;c", true, false, false, ""},
      {"a lone 4 only as a whole parameter", "\x1b[?64;14;44c", true, false, false, ""},
      {"keys typed around the answer", " 3\x1b[?62;4c5", true, true, false, " 35"},
      {"the answer not all there yet", "\x1b_Gi=31;OK\x1b\\\x1b[?62;", false, false, true, "\x1b[?62;"},
      {"no answer, only a key", "q", false, false, false, "q"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const GraphicsReply reply = ParseGraphicsReply(c.bytes);
    EXPECT_EQ(reply.complete, c.complete);
    EXPECT_EQ(reply.sixel, c.sixel);
    EXPECT_EQ(reply.kitty, c.kitty);
    EXPECT_EQ(reply.other, c.other);
  }
}

// The replies to CSI 16 t and CSI 14 t, among keys that look like them.
TEST(GraphicsDetectionTest, SizeRepliesAreParsed) {
  struct Case {
    const char* name;
    std::string_view bytes;
    // Width first here, but the terminal sends the height first: "6;20;10t" is a cell 10 wide and
    // 20 high, "4;500;800t" an area 800 wide and 500 high. A size that was not reported stays 0.
    int cellWidth, cellHeight, areaWidth, areaHeight;
    std::string_view other;
  };
  // The first parameter tells the reports apart: 6 is the cell, 4 the text area, and 8 is left in
  // other. The final letter matters too, since F5, "ESC [ 15 ~", starts like a report.
  const Case cases[] = {
      {"both, as xterm sends them", "\x1b[6;20;10t\x1b[4;500;800t\x1b[?62;4c", 10, 20, 800, 500, ""},
      {"the text area only", "\x1b[4;432;720t\x1b[?62c", 0, 0, 720, 432, ""},
      {"F5 and a cursor key stay keys", "\x1b[15~\x1b[6;16;8t\x1b[1;5A\x1b[?62c", 8, 16, 0, 0, "\x1b[15~\x1b[1;5A"},
      {"another window report is no size", "\x1b[8;25;80t\x1b[?62c", 0, 0, 0, 0, "\x1b[8;25;80t"},
      {"not all there yet", "\x1b[6;20;1", 0, 0, 0, 0, "\x1b[6;20;1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const GraphicsReply reply = ParseGraphicsReply(c.bytes);
    EXPECT_EQ(reply.cellWidth, c.cellWidth);
    EXPECT_EQ(reply.cellHeight, c.cellHeight);
    EXPECT_EQ(reply.areaWidth, c.areaWidth);
    EXPECT_EQ(reply.areaHeight, c.areaHeight);
    EXPECT_EQ(reply.other, c.other);
  }
  int width = 0, height = 0;
  GraphicsReply area;
  area.areaWidth = 1600;
  area.areaHeight = 1000;
  // Without a cell size the area is divided by the columns and rows: 1600 / 80 is 20 and 1000 / 25
  // is 40.
  ASSERT_TRUE(CellSizeFromReply(area, 80, 25, width, height));
  EXPECT_EQ(width, 20);
  EXPECT_EQ(height, 40);
  GraphicsReply both = area;
  both.cellWidth = 9;
  both.cellHeight = 18;
  // The area is still set and would give 20 by 40, so the 9 shows which of the two is used.
  ASSERT_TRUE(CellSizeFromReply(both, 80, 25, width, height));
  EXPECT_EQ(width, 9);  // the cell's own size wins
  // With neither size there is nothing to work from, and the caller learns it from the return
  // value.
  EXPECT_FALSE(CellSizeFromReply(GraphicsReply{}, 80, 25, width, height));
}

// The largest sixel picture, the terminal's name and its direct colours, as
// xterm, kitty, mlterm and urxvt answer (or do not), among keys.
TEST(GraphicsDetectionTest, LimitNameAndColourRepliesAreParsed) {
  struct Case {
    const char* name;
    std::string_view bytes;
    int maxWidth, maxHeight;
    std::string_view version;
    // The first parameter of the answer ESC [ > … c, or -1 when the terminal did not send one.
    int kind;
    bool directColour;
    std::string_view other;
  };
  // In the geometry answer the second parameter is a status: "2;0;1000;1000" gives a limit,
  // "2;3;0" is a failure and leaves 0 by 0. Direct colour is known from the colour setting read
  // back: 48 followed by 2 means it was kept, whether with colons as xterm writes it or with
  // semicolons as kitty does; "48;5;16" means it became a palette entry. The answer ESC [ > … c
  // ends in c as well, yet parsing has to go on after it.
  const Case cases[] = {
      {"xterm", "\x1b[?2;0;1000;1000S\x1bP>|XTerm(379)\x1b\\\x1b[>41;379;0c\x1bP1$r0;48:2::1:2:3m\x1b\\\x1b[?63;4c",
       1000, 1000, "XTerm(379)", 41, true, ""},
      {"xterm grown", "\x1b[?2;0;2000;2000S\x1b[?63;4c", 2000, 2000, "", -1, false, ""},
      {"a failed geometry read", "\x1b[?2;3;0S\x1b[?63;4c", 0, 0, "", -1, false, ""},
      {"kitty", "\x1bP>|kitty(0.26.5)\x1b\\\x1b[>1;4000;29c\x1bP1$r48;2;1;2;3m\x1b\\\x1b[?62;c", 0, 0,
       "kitty(0.26.5)", 1, true, ""},
      {"mlterm", "\x1b[>24;279;0c\x1b[?63;1;2;3;4;7;29c", 0, 0, "", 24, false, ""},
      {"a colour taken to the palette", "\x1bP1$r0;48;5;16m\x1b\\\x1b[?62c", 0, 0, "", -1, false, ""},
      {"DECRQSS refused", "\x1bP0$r\x1b\\\x1b[?62c", 0, 0, "", -1, false, ""},
      {"keys around them", "1\x1b[?2;0;800;600S2\x1b[A\x1b[?62c", 800, 600, "", -1, false, "12\x1b[A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const GraphicsReply reply = ParseGraphicsReply(c.bytes);
    EXPECT_TRUE(reply.complete);
    EXPECT_EQ(reply.sixelMaxWidth, c.maxWidth);
    EXPECT_EQ(reply.sixelMaxHeight, c.maxHeight);
    EXPECT_EQ(reply.version, c.version);
    EXPECT_EQ(reply.terminalKind, c.kind);
    EXPECT_EQ(reply.directColour, c.directColour);
    EXPECT_EQ(reply.other, c.other);
  }
  // No reply at all and a reply without a limit both fall back to 1000 by 1000.
  EXPECT_EQ(SixelLimitFromReply(nullptr), (SixelLimit{1000, 1000}));
  // Width and height differ here, so that swapping them would show.
  const GraphicsReply grown = ParseGraphicsReply("\x1b[?2;0;2000;1500S\x1b[?63;4c");
  EXPECT_EQ(SixelLimitFromReply(&grown), (SixelLimit{2000, 1500}));
  const GraphicsReply silent = ParseGraphicsReply("\x1b[?63;4c");
  EXPECT_EQ(SixelLimitFromReply(&silent), (SixelLimit{1000, 1000}));
}

// OSC 11, 12 and 10 answered with BEL or ST; a colour is kept only in the
// X11 forms, to be sent back as it came.
TEST(GraphicsDetectionTest, ColourRepliesAreParsed) {
  // The number in front names the colour: 11 is the background, 12 the cursor, 10 the foreground.
  // The x after the last BEL is a typed key. A hex digit could not stand there, since C++ would
  // read it as part of the \x07 escape.
  const GraphicsReply reply = ParseGraphicsReply(
      "\x1b]11;rgb:ffff/ffff/ffff\x07\x1b]12;rgb:cccc/cccc/cccc\x1b\\\x1b]10;#000\x07x\x1b[?62c");
  EXPECT_EQ(reply.background, "rgb:ffff/ffff/ffff");
  EXPECT_EQ(reply.cursorColour, "rgb:cccc/cccc/cccc");
  EXPECT_EQ(reply.foreground, "#000");
  EXPECT_EQ(reply.other, "x");
  // Both answers are well framed but their colours are refused: one carries extra text after the
  // colour, the other is a name. They are still taken out of the input, so other stays empty and
  // they do not turn into keys.
  const GraphicsReply odd = ParseGraphicsReply("\x1b]11;rgb:ff/ff/ff;2J\x07\x1b]12;white\x07\x1b[?62c");
  EXPECT_EQ(odd.background, "");
  EXPECT_EQ(odd.cursorColour, "");
  EXPECT_EQ(odd.other, "");
  EXPECT_TRUE(IsLightColour("rgb:ffff/ffff/ffff"));
  // Digits per channel may be fewer than four, and each channel counts relative to its own length:
  // f of f is full, not 15 of 65535.
  EXPECT_TRUE(IsLightColour("rgb:f/e/d"));
  EXPECT_TRUE(IsLightColour("rgb:fdfd/f6f6/e3e3"));  // a solarized light
  EXPECT_FALSE(IsLightColour("rgb:0000/0000/0000"));
  EXPECT_FALSE(IsLightColour("rgb:3030/3030/3030"));
  // One full channel is not enough; pure red counts as dark.
  EXPECT_FALSE(IsLightColour("rgb:ffff/0000/0000"));
  EXPECT_FALSE(IsLightColour(""));
  // Five digits in a channel are more than the form allows, so this is no colour and not light.
  EXPECT_FALSE(IsLightColour("rgb:fffff/ffff/ffff"));
}

TEST(GraphicsDetectionTest, TerminalProgramFromAnswerOrEnvironment) {
  const GraphicsReply xterm = ParseGraphicsReply("\x1bP>|XTerm(379)\x1b\\\x1b[?63c");
  const GraphicsReply kitty = ParseGraphicsReply("\x1bP>|kitty(0.26.5)\x1b\\\x1b[?62c");
  const GraphicsReply mlterm = ParseGraphicsReply("\x1b[>24;279;0c\x1b[?63c");
  const GraphicsReply tmux = ParseGraphicsReply("\x1bP>|tmux 3.3a\x1b\\\x1b[?62c");
  const GraphicsReply silent = ParseGraphicsReply("\x1b[?62c");
  struct Case {
    // Null means that no reply was had; silent is a reply that came without a name. Both let the
    // environment decide.
    const GraphicsReply* reply;
    const char *mlterm, *xtermVersion, *kittyWindow;
    TerminalProgram program;
  };
  // The answer goes first, by name for xterm and kitty, by kind 24 for mlterm. The environment is
  // asked only when the answer names nothing: silent with "3.9.3" is mlterm. An answer naming some
  // other program also settles it, so tmux with xterm's variable set is kOther. Empty variables
  // count as not set.
  const Case cases[] = {
      {&xterm, nullptr, nullptr, nullptr, TerminalProgram::kXterm},
      {&kitty, nullptr, nullptr, nullptr, TerminalProgram::kKitty},
      {&mlterm, nullptr, nullptr, nullptr, TerminalProgram::kMlterm},
      {&silent, "3.9.3", nullptr, nullptr, TerminalProgram::kMlterm},
      {nullptr, nullptr, "XTerm(379)", nullptr, TerminalProgram::kXterm},
      {nullptr, nullptr, nullptr, "1", TerminalProgram::kKitty},
      {nullptr, "", "", "", TerminalProgram::kOther},
      // ssh from mlterm into an xterm's variables: the answer counts
      {&xterm, "3.9.3", nullptr, nullptr, TerminalProgram::kXterm},
      {&tmux, nullptr, "XTerm(379)", nullptr, TerminalProgram::kOther},
  };
  for (const Case& c : cases) {
    // The reply can be null in these rows, so the message must check it before it reads the
    // version.
    EXPECT_EQ(IdentifyTerminal(c.reply, c.mlterm, c.xtermVersion, c.kittyWindow), c.program)
        << (c.reply ? c.reply->version : "no reply");
  }
}

TEST(GraphicsDetectionTest, ModeFromChoiceReplyAndMultiplexer) {
  GraphicsReply sixel{.complete = true, .sixel = true, .kitty = false, .other = ""};
  GraphicsReply kitty{.complete = true, .sixel = false, .kitty = true, .other = ""};
  GraphicsReply neither{.complete = true, .sixel = false, .kitty = false, .other = ""};
  struct Case {
    TerminalGraphics choice;
    const GraphicsReply* reply;
    Multiplexer multiplexer;
    GraphicsMode mode;
  };
  // A fixed choice wins over everything: kSixel holds with no reply and under screen, kKitty
  // against a reply that offers neither. Only kAuto looks at the reply and then at the
  // multiplexer, which can take a mode away: the same sixel reply gives sixel under tmux but
  // symbols under screen.
  const Case cases[] = {
      {TerminalGraphics::kSymbols, &kitty, Multiplexer::kNone, GraphicsMode::kSymbols},
      {TerminalGraphics::kSixel, nullptr, Multiplexer::kScreen, GraphicsMode::kSixel},
      {TerminalGraphics::kKitty, &neither, Multiplexer::kNone, GraphicsMode::kKitty},
      {TerminalGraphics::kAuto, &kitty, Multiplexer::kNone, GraphicsMode::kKitty},
      {TerminalGraphics::kAuto, &sixel, Multiplexer::kNone, GraphicsMode::kSixel},
      {TerminalGraphics::kAuto, &neither, Multiplexer::kNone, GraphicsMode::kSymbols},
      // tmux answers for itself, and never passes kitty pictures on
      {TerminalGraphics::kAuto, &sixel, Multiplexer::kTmux, GraphicsMode::kSixel},
      {TerminalGraphics::kAuto, &kitty, Multiplexer::kTmux, GraphicsMode::kSymbols},
      {TerminalGraphics::kAuto, &sixel, Multiplexer::kScreen, GraphicsMode::kSymbols},
  };
  for (const Case& c : cases) {
    // The enums are scoped and have no output operator of their own, hence the casts for the
    // message.
    EXPECT_EQ(ChooseGraphicsMode(c.choice, c.reply, c.multiplexer), c.mode)
        << static_cast<int>(c.choice) << " " << static_cast<int>(c.multiplexer);
  }
  // The tmux variable outweighs the terminal name, which starts with "screen" here and would
  // otherwise point to the other multiplexer.
  EXPECT_EQ(DetectMultiplexer("/tmp/tmux-1000/default,1,0", nullptr, "screen-256color"), Multiplexer::kTmux);
  EXPECT_EQ(DetectMultiplexer(nullptr, nullptr, "tmux-256color"), Multiplexer::kTmux);
  // The second argument is screen's session variable, and it is enough even when the terminal name
  // says xterm.
  EXPECT_EQ(DetectMultiplexer(nullptr, "1234.pts-0.host", "xterm"), Multiplexer::kScreen);
  EXPECT_EQ(DetectMultiplexer(nullptr, nullptr, "screen"), Multiplexer::kScreen);
  // An empty variable counts as not set, so only the terminal name is left, and it names no
  // multiplexer.
  EXPECT_EQ(DetectMultiplexer("", nullptr, "xterm-256color"), Multiplexer::kNone);
}

}  // namespace
}  // namespace quadrix

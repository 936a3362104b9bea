// Finding out the graphics mode from the terminal's answers, read from
// replies as terminals send them.

#include "frontends/terminal/graphics_detection.h"

#include <gtest/gtest.h>

namespace quadrix {
namespace {

// Each row pairs raw reply bytes with the flags they must yield. Sixel needs 4 as a whole
// parameter of the ESC [ ? … c answer, so 14 and 44 do not count. Kitty needs OK in its own
// answer, and that flag is already set while the other answer is still unfinished.
TEST(GraphicsDetectionTest, RepliesAreParsed) {
  struct Case {
    const char* name;
    std::string_view bytes;
    bool complete, sixel, kitty;
    // Bytes outside the finished answers, in order: " 3" before and "5" after join to " 35". An
    // unfinished answer stays here whole, so that its rest can still be added.
    std::string_view other;
  };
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
    // Names the row in a failure, as EXPECT lets the loop run on to the later rows.
    SCOPED_TRACE(c.name);
    const GraphicsReply reply = ParseGraphicsReply(c.bytes);
    EXPECT_EQ(reply.complete, c.complete);
    EXPECT_EQ(reply.sixel, c.sixel);
    EXPECT_EQ(reply.kitty, c.kitty);
    EXPECT_EQ(reply.other, c.other);
  }
}

// An explicit choice wins over both reply and multiplexer: kSixel holds even without a reply under
// kScreen. Only kAuto weighs them, and there kScreen turns even a sixel reply into symbols.
TEST(GraphicsDetectionTest, ModeFromChoiceReplyAndMultiplexer) {
  GraphicsReply sixel{.complete = true, .sixel = true, .kitty = false, .other = ""};
  GraphicsReply kitty{.complete = true, .sixel = false, .kitty = true, .other = ""};
  GraphicsReply neither{.complete = true, .sixel = false, .kitty = false, .other = ""};
  struct Case {
    TerminalGraphics choice;
    // Points at one of the replies above, or is null where the choice alone settles the mode.
    const GraphicsReply* reply;
    Multiplexer multiplexer;
    GraphicsMode mode;
  };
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
    EXPECT_EQ(ChooseGraphicsMode(c.choice, c.reply, c.multiplexer), c.mode)
        << static_cast<int>(c.choice) << " " << static_cast<int>(c.multiplexer);
  }
  // The first argument outranks the terminal name, which here starts with "screen" though tmux is
  // running.
  EXPECT_EQ(DetectMultiplexer("/tmp/tmux-1000/default,1,0", nullptr, "screen-256color"), Multiplexer::kTmux);
  EXPECT_EQ(DetectMultiplexer(nullptr, nullptr, "tmux-256color"), Multiplexer::kTmux);
  EXPECT_EQ(DetectMultiplexer(nullptr, "1234.pts-0.host", "xterm"), Multiplexer::kScreen);
  EXPECT_EQ(DetectMultiplexer(nullptr, nullptr, "screen"), Multiplexer::kScreen);
  EXPECT_EQ(DetectMultiplexer("", nullptr, "xterm-256color"), Multiplexer::kNone);
}

}  // namespace
}  // namespace quadrix

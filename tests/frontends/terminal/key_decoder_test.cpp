// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal's key bytes decoded into PC key codes, without a terminal.
// Expected sequences: what xterm, VTE, rxvt and the Linux console send
// (xterm's ctlseqs, the console_codes manual page).

#include "frontends/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/pc_keys.h"

namespace quadrix {
namespace {

std::string Show(const std::vector<PcKey>& keys) {
  std::string text;
  for (const PcKey& key : keys) text += (text.empty() ? "" : " ") + key.ToString();
  return text;
}

std::vector<PcKey> Decode(std::string_view bytes) {
  KeyDecoder decoder;
  decoder.Feed(bytes);
  return decoder.TakeKeys();
}

PcKey Ext(std::uint8_t scanCode) { return PcKey::Extended(scanCode); }

struct Case {
  const char* bytes;
  std::vector<PcKey> keys;
};

TEST(KeyDecoderTest, SequencesOfCursorAndFunctionKeys) {
  const std::vector<Case> cases = {
      // cursor keys, normal (CSI) and application (SS3) mode, and with modifiers
      {"\x1b[A", {Ext(72)}}, {"\x1b[B", {Ext(80)}}, {"\x1b[C", {Ext(77)}}, {"\x1b[D", {Ext(75)}},
      {"\x1bOA", {Ext(72)}}, {"\x1bOB", {Ext(80)}}, {"\x1bOC", {Ext(77)}}, {"\x1bOD", {Ext(75)}},
      {"\x1b[1;5A", {Ext(72)}}, {"\x1b[1;2D", {Ext(75)}},
      // Home/End in the xterm, SS3, VT220 and rxvt forms
      {"\x1b[H", {Ext(71)}}, {"\x1b[F", {Ext(79)}}, {"\x1bOH", {Ext(71)}}, {"\x1bOF", {Ext(79)}},
      {"\x1b[1~", {Ext(71)}}, {"\x1b[4~", {Ext(79)}}, {"\x1b[7~", {Ext(71)}}, {"\x1b[8~", {Ext(79)}},
      // the editing block
      {"\x1b[2~", {Ext(82)}}, {"\x1b[3~", {Ext(83)}}, {"\x1b[5~", {Ext(73)}}, {"\x1b[6~", {Ext(81)}},
      {"\x1b[3;5~", {Ext(83)}}, {"\x1b[5^", {Ext(73)}},
      // F1-F4: SS3 (xterm), CSI with modifiers, VT220 numbers, Linux console
      {"\x1bOP", {Ext(59)}}, {"\x1bOQ", {Ext(60)}}, {"\x1bOR", {Ext(61)}}, {"\x1bOS", {Ext(62)}},
      {"\x1b[1;2P", {Ext(59)}}, {"\x1b[1;5S", {Ext(62)}},
      {"\x1b[11~", {Ext(59)}}, {"\x1b[12~", {Ext(60)}}, {"\x1b[13~", {Ext(61)}}, {"\x1b[14~", {Ext(62)}},
      {"\x1b[[A", {Ext(59)}}, {"\x1b[[B", {Ext(60)}}, {"\x1b[[C", {Ext(61)}}, {"\x1b[[D", {Ext(62)}},
      {"\x1b[[E", {Ext(63)}},
      // F5-F12 (the numbers skip 16 and 22)
      {"\x1b[15~", {Ext(63)}}, {"\x1b[17~", {Ext(64)}}, {"\x1b[18~", {Ext(65)}}, {"\x1b[19~", {Ext(66)}},
      {"\x1b[20~", {Ext(67)}}, {"\x1b[21~", {Ext(68)}}, {"\x1b[23~", {Ext(133)}}, {"\x1b[24~", {Ext(134)}},
      {"\x1b[15;2~", {Ext(63)}},
      // Shift+Tab, keypad in application mode
      {"\x1b[Z", {Ext(15)}}, {"\x1bOM", {PcKey::Char(13)}}, {"\x1bOp", {PcKey::Char('0')}},
      {"\x1bOy", {PcKey::Char('9')}}, {"\x1bOk", {PcKey::Char('+')}}, {"\x1bOn", {PcKey::Char('.')}},
      // unknown sequences vanish without leaving bytes behind
      {"\x1b[16~", {}}, {"\x1b[99~", {}}, {"\x1b[I", {}}, {"\x1b[?1;2c", {}}, {"\x1bOz", {}},
      // several keys in one read
      {"\x1b[A\x1b[Bx", {Ext(72), Ext(80), PcKey::Char('x')}},
      {"1\x1b[24~2", {PcKey::Char('1'), Ext(134), PcKey::Char('2')}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Show(Decode(c.bytes)), Show(c.keys)) << "bytes: " << testing::PrintToString(std::string(c.bytes));
  }
}

// Every sequence of the key table, so that a key added there is decoded.
TEST(KeyDecoderTest, EverySequenceOfTheTableGivesItsKey) {
  for (const NamedPcKey& named : kNamedPcKeys) {
    for (const std::string_view sequence : named.terminal) {
      if (sequence.empty()) continue;
      EXPECT_EQ(Show(Decode(sequence)), Show({named.key})) << named.name;
    }
  }
}

TEST(KeyDecoderTest, ControlBytesAsThePcGivesThem) {
  const std::vector<Case> cases = {
      {"\r", {PcKey::Char(13)}},  {"\n", {PcKey::Char(13)}},  {"\x7f", {PcKey::Char(8)}},
      {"\b", {PcKey::Char(8)}},   {"\t", {PcKey::Char(9)}},   {"\x04", {PcKey::Char(4)}},  // Ctrl-D
      {"\x06", {PcKey::Char(6)}}, {"\x01", {PcKey::Char(1)}}, {"\x1a", {PcKey::Char(26)}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Show(Decode(c.bytes)), Show(c.keys)) << "bytes: " << testing::PrintToString(std::string(c.bytes));
  }
  EXPECT_EQ(Show(Decode(std::string_view("\0a", 2))), "97");  // Ctrl+Space is dropped
}

TEST(KeyDecoderTest, EveryPrintableAsciiCharacterTypesItself) {
  for (int c = 32; c < 127; ++c) {
    EXPECT_EQ(Show(Decode(std::string(1, static_cast<char>(c)))), std::to_string(c));
  }
}

TEST(KeyDecoderTest, Utf8InputBecomesCodePage437) {
  // Every glyph of the code page typed as UTF-8 gives its code; 1-31 and 127
  // are the PC's pictures (☺ is 1, ⌂ is 127), so they give those codes too.
  for (int code = 1; code < 256; ++code) {
    if (code >= 32 && code < 127) continue;
    std::string bytes;
    AppendUtf8(bytes, Cp437ToUnicode(static_cast<std::uint8_t>(code)));
    EXPECT_EQ(Show(Decode(bytes)), std::to_string(code)) << "code " << code;
  }
  EXPECT_EQ(Show(Decode("äöüß")), "132 148 129 225");
  // Characters the code page lacks, and broken UTF-8, are dropped on their own.
  EXPECT_EQ(Show(Decode("a€b")), "97 98");
  EXPECT_EQ(Show(Decode("a😀b")), "97 98");
  EXPECT_EQ(Show(Decode("a\x80\xff" "b")), "97 98");
  EXPECT_EQ(Show(Decode("a\xc3" "b")), "97 98");
}

TEST(KeyDecoderTest, SequenceSplitAcrossReadsWaitsForItsRest) {
  KeyDecoder decoder;
  for (const char* part : {"\x1b", "[", "2", "4", "~"}) {
    EXPECT_TRUE(decoder.TakeKeys().empty());
    decoder.Feed(part);
  }
  EXPECT_EQ(Show(decoder.TakeKeys()), "0+134");
  EXPECT_FALSE(decoder.WaitingForMore());

  decoder.Feed("\xc3");  // the first byte of ä
  EXPECT_TRUE(decoder.WaitingForMore());
  decoder.Feed("\xa4");
  EXPECT_EQ(Show(decoder.TakeKeys()), "132");

  // A late answer to the kitty graphics query, split too, types nothing.
  decoder.Feed("1\x1b_Gi=31;");
  decoder.Feed("OK\x1b\\2");
  EXPECT_EQ(Show(decoder.TakeKeys()), "49 50");

  // So does a late answer to the cell and text area size queries.
  decoder.Feed("3\x1b[6;20;10t\x1b[4;500;800t4");
  EXPECT_EQ(Show(decoder.TakeKeys()), "51 52");

  // And to XTVERSION, DECRQSS, DA2 and XTSMGRAPHICS (whose S is no F4).
  decoder.Feed("5\x1bP>|XTerm(379)\x1b");
  decoder.Feed("\\\x1bP1$r0;48:2::1:2:3m\x1b\\\x1b[>41;379;0c\x1b[?2;0;1000;1000S6");
  EXPECT_EQ(Show(decoder.TakeKeys()), "53 54");
}

// A Latin-1 keyboard sends one byte a character: 0xE4 is ä, code 132.
TEST(KeyDecoderTest, LocaleCharacterSetOfOneByteACharacter) {
  const std::optional<UpperHalf> latin1 = UpperHalfOf("ISO-8859-1");
  ASSERT_TRUE(latin1.has_value());
  EXPECT_EQ((*latin1)[0xE4 - 0x80], U'ä');
  KeyDecoder decoder;
  decoder.SetUpperHalf(*latin1);
  decoder.Feed("\xE4\xF6\xFC\xDF\xC4" "5\xB2\xB5");
  EXPECT_EQ(Show(decoder.TakeKeys()), "132 148 129 225 142 53 253 230");  // ² and µ are on the PC too
  decoder.Feed("\xA4\xBE" "7");  // ¤ and ¾ are not: dropped
  EXPECT_EQ(Show(decoder.TakeKeys()), "55");
  EXPECT_FALSE(decoder.WaitingForMore());
  EXPECT_FALSE(UpperHalfOf("NO-SUCH-CHARSET").has_value());
}

TEST(KeyDecoderTest, EscapeIsDeliveredOnlyWhenTheWaitIsOver) {
  const std::vector<Case> cases = {
      {"\x1b", {PcKey::Char(27)}},
      {"a\x1b", {PcKey::Char('a'), PcKey::Char(27)}},
      // Alt+[ and Alt+O look like the start of a sequence until the wait is over
      {"\x1b[", {PcKey::Char(27), PcKey::Char('[')}},
      {"\x1bO", {PcKey::Char(27), PcKey::Char('O')}},
      // a sequence cut short is dropped, not typed as characters
      {"\x1b[2", {}},
      {"\x1b[1;5", {}},
      {"\xe2\x94", {}},  // two bytes of a three-byte character
  };
  for (const Case& c : cases) {
    KeyDecoder decoder;
    decoder.Feed(c.bytes);
    const std::vector<PcKey> before = decoder.TakeKeys();
    EXPECT_TRUE(decoder.WaitingForMore()) << testing::PrintToString(std::string(c.bytes));
    decoder.TimeoutPassed();
    std::vector<PcKey> all = before;
    for (const PcKey& key : decoder.TakeKeys()) all.push_back(key);
    EXPECT_EQ(Show(all), Show(c.keys)) << "bytes: " << testing::PrintToString(std::string(c.bytes));
    EXPECT_FALSE(decoder.WaitingForMore());
  }
}

TEST(KeyDecoderTest, EscapeFollowedByAnotherKeyNeedsNoWait) {
  // Two Escapes in a row, or Escape then a letter (Alt+letter), arrive at once.
  EXPECT_EQ(Show(Decode("\x1b\x1b")), "27");  // the second still waits
  EXPECT_EQ(Show(Decode("\x1bx")), "27 120");
  EXPECT_EQ(Show(Decode("\x1b\x1b[A")), "27 0+72");
}

}  // namespace
}  // namespace quadrix

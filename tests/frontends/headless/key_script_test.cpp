// SPDX-License-Identifier: GPL-3.0-or-later
// Key scripts of the headless front-end.

#include <gtest/gtest.h>

#include "frontends/headless/key_script.h"

namespace quadrix {
namespace {

// Unwraps the parser's variant for tests that expect success. An error is recorded with
// ADD_FAILURE, which does not stop the caller, so a rejected script fails the test even where the
// expected list is empty too.
KeyCodes Codes(std::string_view script) {
  auto parsed = ParseKeyScript(script);
  if (auto* error = std::get_if<KeyScriptError>(&parsed)) {
    ADD_FAILURE() << script << ": " << error->message;
    return {};
  }
  // The error branch has returned by now, so the variant holds the codes; std::get would throw on
  // the other alternative.
  return std::get<KeyCodes>(parsed);
}

TEST(KeyScriptTest, TypesCharactersAndNamedKeys) {
  const struct {
    const char* script;
    // One entry per code, not per key: characters give their code page 437 byte (ä is 132), while
    // a key such as {F1} gives two entries, 0 and then 59. A doubled opening brace stands for one
    // literal brace, and a lone closing brace needs no doubling, so "{{x}" yields three codes.
    KeyCodes codes;
  } kCases[] = {
      {"a1 ", {'a', '1', ' '}},
      {"äöüßÄÖÜ", {132, 148, 129, 225, 142, 153, 154}},
      {"{Enter}{Esc}{Space}{Backspace}{Tab}", {13, 27, 32, 8, 9}},
      {"{Ctrl-A}{Ctrl-D}{Ctrl-F}{Ctrl-Z}", {1, 4, 6, 26}},
      {"{F1}{F10}{F11}{F12}", {0, 59, 0, 68, 0, 133, 0, 134}},
      {"{Up}{Down}{Left}{Right}", {0, 72, 0, 80, 0, 75, 0, 77}},
      {"{Home}{End}{PgUp}{PgDn}{Ins}{Del}", {0, 71, 0, 79, 0, 73, 0, 81, 0, 82, 0, 83}},
      {"{Shift-Tab}", {0, 15}},
      {"{Code:0}{Code:255}", {0, 255}},
      {"{{x}", {'{', 'x', '}'}},
      {"", {}},
  };
  for (const auto& c : kCases) EXPECT_EQ(Codes(c.script), c.codes) << c.script;
}

TEST(KeyScriptTest, PausesComeBetweenTheKeys) {
  const struct {
    const char* script;
    // Waits are in whole milliseconds, so 1.5s becomes 1500. A two-code key takes two Code steps,
    // with no pause between them.
    KeySteps steps;
  } kCases[] = {
      {"1{Wait:1.5s}2", {KeyStep::Code('1'), KeyStep::Wait(1500), KeyStep::Code('2')}},
      {"{Wait:300ms}{F1}", {KeyStep::Wait(300), KeyStep::Code(0), KeyStep::Code(59)}},
      {"{Wait:0.001s}{Wait:0ms}", {KeyStep::Wait(1), KeyStep::Wait(0)}},
      {"{Wait:2.50s}{Wait:3600s}", {KeyStep::Wait(2500), KeyStep::Wait(3600000)}},
  };
  for (const auto& c : kCases) {
    auto parsed = ParseKeySteps(c.script);
    // ASSERT leaves the test here, because std::get on the next line would throw if the parse had
    // failed.
    ASSERT_TRUE(std::holds_alternative<KeySteps>(parsed)) << c.script;
    EXPECT_EQ(std::get<KeySteps>(parsed), c.steps) << c.script;
  }
  // Without the pauses: the codes alone, and the positions of what follows count on.
  EXPECT_EQ(Codes("a{Wait:1s}b"), (KeyCodes{'a', 'b'}));
  // The pause takes characters 1 to 9 and x is the 10th, so the brace of {Bad} stands at 11.
  auto late = ParseKeyScript("{Wait:1s}x{Bad}");
  ASSERT_TRUE(std::holds_alternative<KeyScriptError>(late));
  EXPECT_EQ(std::get<KeyScriptError>(late).position, 11u);
}

TEST(KeyScriptTest, NamesThePositionOfAnError) {
  const struct {
    const char* script;
    // Counted from 1 in characters, not bytes: in "ü€" the second character is at 2 although ü
    // takes two bytes in UTF-8. A fault inside braces is reported at the opening brace, so
    // "ab{Foo}" gives 3.
    std::size_t position;
  } kBad[] = {
      {"ab{Foo}", 3},      // unknown name
      {"{enter}", 1},      // names are case-sensitive
      {"x{Enter", 2},      // unclosed brace
      {"{Code:256}", 1},   // out of range
      {"{Code:}", 1},
      {"{Code:-1}", 1},
      {"ü€", 2},           // not in code page 437
      {"{Ctrl-a}", 1},
      {"x{Wait:1.5}", 2},      // no unit
      {"{Wait:0.0005s}", 1},   // below a millisecond
      {"{Wait:1.5ms}", 1},
      {"{Wait:3600.001s}", 1}, // more than an hour
      {"{Wait:-1s}", 1},
      {"{Wait:.5s}", 1},
      {"{Wait:1.s}", 1},
      {"{Wait:s}", 1},
      {"{wait:1s}", 1},
  };
  for (const auto& c : kBad) {
    auto parsed = ParseKeyScript(c.script);
    ASSERT_TRUE(std::holds_alternative<KeyScriptError>(parsed)) << c.script;
    EXPECT_EQ(std::get<KeyScriptError>(parsed).position, c.position) << c.script;
  }
}

TEST(KeyScriptTest, QuotesABadCharacterEscaped) {
  const struct {
    std::string script;
    // The whole message is compared, including its own byte count: ä fills bytes 1 and 2, so the
    // bad sequence after it starts at byte 3. A long name is cut to 32 characters plus an
    // ellipsis.
    std::string message;
  } kBad[] = {
      {"a\x1b", "Zeichen nicht in Codepage 437: \"\\x1b\""},
      {"a\nb", "Zeichen nicht in Codepage 437: \"\\n\""},
      {"\xff", "kein gültiges UTF-8 bei Byte 1: \"\\xff\""},
      // Only the shortest form of a scalar value: no overlong " ", no
      // surrogate, nothing above U+10FFFF; the byte counted, not the character.
      {"ä\xc0\xa0", "kein gültiges UTF-8 bei Byte 3: \"\\xc0\\xa0\""},
      {"\xe0\x80\xb3", "kein gültiges UTF-8 bei Byte 1: \"\\xe0\\x80\\xb3\""},
      {"\xed\xb0\x80", "kein gültiges UTF-8 bei Byte 1: \"\\xed\\xb0\\x80\""},
      {"\xf4\x90\x80\x80", "kein gültiges UTF-8 bei Byte 1: \"\\xf4\\x90\\x80\\x80\""},
      // Characters that would reorder or hide the rest of the message.
      {"\u202e", "Zeichen nicht in Codepage 437: \"\\u202e\""},
      {"\u200f", "Zeichen nicht in Codepage 437: \"\\u200f\""},
      {"\u2066", "Zeichen nicht in Codepage 437: \"\\u2066\""},
      {"\ufeff", "Zeichen nicht in Codepage 437: \"\\ufeff\""},
      {"{Esc\x1b}", "unbekannte Taste oder Code außerhalb von 0 bis 255: {Esc\\x1b}"},
      {"{" + std::string(100, 'A') + "}", "unbekannte Taste oder Code außerhalb von 0 bis 255: {" + std::string(32, 'A') + "…}"},
  };
  for (const auto& c : kBad) {
    auto parsed = ParseKeyScript(c.script);
    ASSERT_TRUE(std::holds_alternative<KeyScriptError>(parsed)) << c.script;
    EXPECT_EQ(std::get<KeyScriptError>(parsed).message, c.message);
  }
}

// "\r\n" counts as one line end. In a script given to ParseKeyScript, a newline between characters
// is an error instead.
TEST(KeyScriptTest, AScriptFromAFileIgnoresOneFinalNewline) {
  for (const char* script : {"ab\n", "ab\r\n", "ab\r"}) {
    StringScriptBytes bytes(script);
    KeyScriptReader reader(bytes, true);
    KeyCodes codes;
    // The key is assigned inside the condition, so End() is tested before codes[0] is read. Taking
    // the first code alone is enough for plain characters; a key such as {F1} would lose its
    // second code.
    for (KeyScriptReader::Key key; !(key = reader.Next()).End();) codes.push_back(key.codes[0]);
    EXPECT_EQ(codes, (KeyCodes{'a', 'b'})) << script;
    // The codes could match even if the reader had stopped at the line end with an error, so that
    // is checked separately.
    EXPECT_FALSE(reader.Error()) << script;
  }
}

}  // namespace
}  // namespace quadrix

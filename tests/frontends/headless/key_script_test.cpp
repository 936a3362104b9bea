// Key scripts of the headless front-end.

#include <gtest/gtest.h>

#include "frontends/headless/key_script.h"

namespace quadrix {
namespace {

KeyCodes Codes(std::string_view script) {
  auto parsed = ParseKeyScript(script);
  if (auto* error = std::get_if<KeyScriptError>(&parsed)) {
    ADD_FAILURE() << script << ": " << error->message;
    return {};
  }
  return std::get<KeyCodes>(parsed);
}

TEST(KeyScriptTest, TypesCharactersAndNamedKeys) {
  const struct {
    const char* script;
    KeyCodes codes;
  } kCases[] = {
      {"a1 ", {'a', '1', ' '}},
      {"äöüßÄÖÜ", {132, 148, 129, 225, 142, 153, 154}},
      {"{Enter}{Esc}{Space}{Backspace}{Tab}", {13, 27, 32, 8, 9}},
      {"{Ctrl-A}{Ctrl-D}{Ctrl-F}{Ctrl-Z}", {1, 4, 6, 26}},
      {"{F1}{F10}{F11}{F12}", {0, 59, 0, 68, 0, 133, 0, 134}},
      {"{Up}{Down}{Left}{Right}", {0, 72, 0, 80, 0, 75, 0, 77}},
      {"{Home}{End}{PgUp}{PgDn}{Ins}{Del}", {0, 71, 0, 79, 0, 73, 0, 81, 0, 82, 0, 83}},
      {"{Code:0}{Code:255}", {0, 255}},
      {"{{x}", {'{', 'x', '}'}},
      {"", {}},
  };
  for (const auto& c : kCases) EXPECT_EQ(Codes(c.script), c.codes) << c.script;
}

TEST(KeyScriptTest, NamesThePositionOfAnError) {
  const struct {
    const char* script;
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
    std::string message;
  } kBad[] = {
      {"a\x1b", "Zeichen nicht in Codepage 437: \"\\x1b\""},
      {"a\nb", "Zeichen nicht in Codepage 437: \"\\n\""},
      {"\xff", "Zeichen nicht in Codepage 437: \"\\xff\""},
      {"{Esc\x1b}", "unbekannte Taste oder Code außerhalb von 0 bis 255: {Esc\\x1b}"},
      {"{" + std::string(100, 'A') + "}", "unbekannte Taste oder Code außerhalb von 0 bis 255: {" + std::string(32, 'A') + "…}"},
  };
  for (const auto& c : kBad) {
    auto parsed = ParseKeyScript(c.script);
    ASSERT_TRUE(std::holds_alternative<KeyScriptError>(parsed)) << c.script;
    EXPECT_EQ(std::get<KeyScriptError>(parsed).message, c.message);
  }
}

TEST(KeyScriptTest, AScriptFromAFileIgnoresOneFinalNewline) {
  for (const char* script : {"ab\n", "ab\r\n", "ab\r"}) {
    StringScriptBytes bytes(script);
    KeyScriptReader reader(bytes, true);
    KeyCodes codes;
    for (KeyScriptReader::Key key; (key = reader.Next()).count > 0;) codes.push_back(key.codes[0]);
    EXPECT_EQ(codes, (KeyCodes{'a', 'b'})) << script;
    EXPECT_FALSE(reader.Error()) << script;
  }
}

}  // namespace
}  // namespace quadrix

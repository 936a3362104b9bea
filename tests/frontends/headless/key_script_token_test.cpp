// SPDX-License-Identifier: GPL-3.0-or-later
// Every key written in the key script syntax reads back as the same codes:
// what a link made by the page's "Link kopieren" relies on.

#include "frontends/headless/key_script_token.h"

#include <gtest/gtest.h>

#include <variant>

#include "frontends/headless/key_script.h"
#include "platform/pc_keys.h"

namespace quadrix {
namespace {

KeyCodes CodesOf(PcKey key) {
  KeyCodes codes{key.code};
  if (key.code == 0) codes.push_back(key.scanCode);
  return codes;
}

TEST(KeyScriptTokenTest, EveryKeyReadsBackAsItsCodes) {
  std::vector<PcKey> keys;
  for (int code = 1; code < 256; ++code) keys.push_back(PcKey::Char(static_cast<std::uint8_t>(code)));
  for (int scanCode = 0; scanCode < 256; ++scanCode) keys.push_back(PcKey::Extended(static_cast<std::uint8_t>(scanCode)));
  std::string script;
  KeyCodes all;
  for (const PcKey& key : keys) {
    const std::string token = KeyScriptToken(key);
    const auto parsed = ParseKeyScript(token);
    ASSERT_TRUE(std::holds_alternative<KeyCodes>(parsed)) << key.ToString() << " as " << token;
    EXPECT_EQ(std::get<KeyCodes>(parsed), CodesOf(key)) << key.ToString() << " as " << token;
    script += token;
    const KeyCodes codes = CodesOf(key);
    all.insert(all.end(), codes.begin(), codes.end());
  }
  // And the tokens one after another, as a link holds them.
  const auto parsed = ParseKeyScript(script);
  ASSERT_TRUE(std::holds_alternative<KeyCodes>(parsed));
  EXPECT_EQ(std::get<KeyCodes>(parsed), all);
}

TEST(KeyScriptTokenTest, NamedKeysKeepTheirNames) {
  EXPECT_EQ(KeyScriptToken(PcKey::Char(13)), "{Enter}");
  EXPECT_EQ(KeyScriptToken(PcKey::Char('{')), "{{");
  EXPECT_EQ(KeyScriptToken(PcKey::Char(132)), "ä");
  EXPECT_EQ(KeyScriptToken(PcKey::Char(4)), "{Ctrl-D}");
  EXPECT_EQ(KeyScriptToken(PcKey::Extended(72)), "{Up}");
  EXPECT_EQ(KeyScriptToken(PcKey::Extended(15)), "{Shift-Tab}");
  EXPECT_EQ(KeyScriptToken(PcKey::Char(' ')), " ");
  EXPECT_EQ(KeyScriptToken(PcKey::Extended(2)), "{Code:0}{Code:2}");
}

// Every key of the key table by its name, so that a key added there is
// written and read in scripts.
TEST(KeyScriptTokenTest, EveryKeyOfTheTableIsWrittenAndReadByItsName) {
  for (const NamedPcKey& named : kNamedPcKeys) {
    const std::string token = "{" + std::string(named.name) + "}";
    const auto parsed = ParseKeyScript(token);
    ASSERT_TRUE(std::holds_alternative<KeyCodes>(parsed)) << token;
    EXPECT_EQ(std::get<KeyCodes>(parsed), CodesOf(named.key)) << token;
    if (named.key.code < 32) {
      EXPECT_EQ(KeyScriptToken(named.key), token);
    }
  }
}

}  // namespace
}  // namespace quadrix

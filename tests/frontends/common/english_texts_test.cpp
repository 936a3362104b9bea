// SPDX-License-Identifier: GPL-3.0-or-later
// The English reading aid's look-up: numbers masked and given back, words
// that need a translation told from symbols, unknown German kept.

#include "frontends/common/english_texts.h"

#include <gtest/gtest.h>

namespace quadrix {
namespace {

TEST(EnglishTextsTest, NumbersAreMaskedWhereTheyStandAsNumbers) {
  struct Case {
    std::string_view segment, masked;
    std::vector<std::string> numbers;
  };
  const Case cases[] = {
      {"Grad 3", "Grad {n}", {"3"}},
      {"x = -1.5", "x = {n}", {"-1.5"}},
      {"a = 1,25E+03 b = -.5", "a = {n} b = {n}", {"1,25E+03", "-.5"}},
      {"x-3", "x-{n}", {"3"}},              // an operator, not a sign
      {"x1 = 2", "x{n} = {n}", {"1", "2"}},
      {"Ende.", "Ende.", {}},
      {"1.", "{n}.", {"1"}},
      {"f(x)-2", "f(x)-{n}", {"2"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> numbers;
    EXPECT_EQ(EnglishTexts::Mask(c.segment, &numbers), c.masked) << c.segment;
    EXPECT_EQ(numbers, c.numbers) << c.segment;
  }
}

TEST(EnglishTextsTest, TranslatesWithTheNumbersInOrderAndKeepsUnknownGerman) {
  const EnglishTexts texts(
      "# a comment\n"
      "Grad {n}\tDegree {n}\n"
      "Von {n} bis {n}\tFrom {n} to {n}\r\n"
      "Weiter mit SPACE\tContinue with SPACE\n"
      "Wert:\tValue:\n"
      "nicht definiert\tnot defined\n");
  EXPECT_EQ(texts.Size(), 5u);
  EXPECT_EQ(texts.Translate("Grad 3"), "Degree 3");
  EXPECT_EQ(texts.Translate("Von -2 bis 1.5"), "From -2 to 1.5");
  EXPECT_EQ(texts.Translate("x = -3"), "x = -3");           // no words: nothing to translate
  EXPECT_EQ(texts.Translate("Unbekannt"), std::nullopt);
  // A known beginning, and after it what was typed or another known text.
  EXPECT_EQ(texts.Translate("Wert: -2.5"), "Value: -2.5");
  EXPECT_EQ(texts.Translate("Wert:s"), "Value:s");
  EXPECT_EQ(texts.Translate("Wert: nicht definiert"), "Value: not defined");
  EXPECT_EQ(texts.Translate("Wert: nicht bekannt"), std::nullopt);
  EXPECT_EQ(texts.Translate("Wertung"), std::nullopt);  // a beginning ends a word
  EXPECT_EQ(texts.Row({"Grad 2", "Unbekannt", "a = 1"}), "Degree 2  Unbekannt  a = 1");
}

TEST(EnglishTextsTest, FormulasHaveNoWordsAndUmlautsAreLetters) {
  EXPECT_FALSE(EnglishTexts::HasWords("x = {n}"));
  EXPECT_FALSE(EnglishTexts::HasWords("f(x) = ax^{n} + bx² + cx +d"));
  EXPECT_FALSE(EnglishTexts::HasWords("f(x)={n}*sin(x-sin(x)*cos(x+|x|))"));
  EXPECT_TRUE(EnglishTexts::HasWords("Öle"));
  EXPECT_TRUE(EnglishTexts::HasWords("Q:Ende"));
  EXPECT_TRUE(EnglishTexts::HasWords("{n}:oben"));
}

}  // namespace
}  // namespace quadrix

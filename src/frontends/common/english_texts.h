// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The English reading aid: the German texts on the screen in English, piece
// by piece (screen_reading.h's segments), numbers passing through unchanged.
//
// The translations are src/topics/texts_en.tsv, built into the program: one
// "German<TAB>English" per line, {n} standing for a number in both. A
// segment is looked up with its numbers replaced by {n}, and the English gets
// them back in the same order. A segment without an entry of its own may be a
// known beginning (a prompt, a label) and a rest translated the same way.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quadrix {

class EnglishTexts {
 public:
  // The translations built into the program.
  static const EnglishTexts& BuiltIn();
  explicit EnglishTexts(std::string_view tsv);

  // The segment in English; nullopt when it holds German words without a
  // translation. Numbers, symbols and single letters need none.
  std::optional<std::string> Translate(std::string_view segment) const;

  // A row's segments in English, joined by two spaces; a segment without
  // translation stays as it is.
  std::string Row(const std::vector<std::string>& segments) const;

  // The segment with each number as {n}, and the numbers in order.
  static std::string Mask(std::string_view segment, std::vector<std::string>* numbers);
  // Whether a masked segment holds a word to translate (three letters or more,
  // not a function's name).
  static bool HasWords(std::string_view masked);

  std::size_t Size() const { return english_.size(); }

 private:
  std::optional<std::string> TranslateMasked(std::string_view masked, const std::vector<std::string>& numbers,
                                             std::size_t& next) const;
  static std::size_t Count(std::string_view masked);
  static std::string Unmask(std::string_view pattern, const std::vector<std::string>& numbers, std::size_t& next);

  std::map<std::string, std::string, std::less<>> english_;  // masked German → English
};

// The text built from src/topics/texts_en.tsv (generated at build time).
extern const char* const kEnglishTextsTsv;

}  // namespace quadrix

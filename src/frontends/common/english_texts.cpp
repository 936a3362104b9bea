// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/common/english_texts.h"

#include "platform/cp437.h"

namespace quadrix {
namespace {

constexpr std::string_view kNumber = "{n}";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Where a letter stands: ASCII letters and every byte of a UTF-8 sequence
// (the umlauts and ß are what a German word has beyond ASCII).
bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (static_cast<unsigned char>(c) & 0x80) != 0;
}

}  // namespace

const EnglishTexts& EnglishTexts::BuiltIn() {
  static const EnglishTexts texts(kEnglishTextsTsv);
  return texts;
}

EnglishTexts::EnglishTexts(std::string_view tsv) {
  while (!tsv.empty()) {
    const std::size_t end = tsv.find('\n');
    std::string_view line = tsv.substr(0, end);
    tsv.remove_prefix(end == std::string_view::npos ? tsv.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::size_t tab = line.find('\t');
    if (line.empty() || line.front() == '#' || tab == std::string_view::npos) continue;
    english_.emplace(std::string(line.substr(0, tab)), std::string(line.substr(tab + 1)));
  }
}

// A number: digits with an optional sign before them, a decimal point or
// comma between digits, and an exponent. A sign counts only where no letter
// or digit stands before it ("x-3" keeps its minus as an operator).
std::string EnglishTexts::Mask(std::string_view segment, std::vector<std::string>* numbers) {
  std::string masked;
  std::size_t i = 0;
  while (i < segment.size()) {
    std::size_t start = i, j = i;
    const bool signAllowed = i == 0 || !(IsLetter(segment[i - 1]) || IsDigit(segment[i - 1]) || segment[i - 1] == ')');
    if ((segment[j] == '-' || segment[j] == '+') && signAllowed && j + 1 < segment.size() &&
        (IsDigit(segment[j + 1]) || (segment[j + 1] == '.' && j + 2 < segment.size() && IsDigit(segment[j + 2])))) {
      ++j;
    }
    const std::size_t digitsStart = j;
    while (j < segment.size() && IsDigit(segment[j])) ++j;
    if (j < segment.size() && (segment[j] == '.' || segment[j] == ',') && j + 1 < segment.size() &&
        IsDigit(segment[j + 1])) {
      ++j;
      while (j < segment.size() && IsDigit(segment[j])) ++j;
    }
    if (j == digitsStart || (j == digitsStart + 1 && segment[digitsStart] == '.')) {
      masked += segment[i++];
      continue;
    }
    if (j + 1 < segment.size() && (segment[j] == 'E' || segment[j] == 'e')) {
      std::size_t k = j + 1;
      if (k < segment.size() && (segment[k] == '+' || segment[k] == '-')) ++k;
      if (k < segment.size() && IsDigit(segment[k])) {
        while (k < segment.size() && IsDigit(segment[k])) ++k;
        j = k;
      }
    }
    if (numbers) numbers->emplace_back(segment.substr(start, j - start));
    masked += kNumber;
    i = j;
  }
  return masked;
}

// A word has three letters or more (two-letter runs are a formula's "ax",
// "bi"), and the names of functions in formulas are none.
bool EnglishTexts::HasWords(std::string_view masked) {
  static constexpr std::string_view kFunctionNames[] = {"sin", "cos", "tan", "cot", "abs", "sgn"};
  const auto isWordLetter = [](char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || std::u32string_view(U"äöüÄÖÜß").find(c) != std::u32string_view::npos;
  };
  std::string word;
  const auto isWord = [&] {
    if (word.size() < 3) return false;
    for (const std::string_view name : kFunctionNames) {
      if (word == name) return false;
    }
    return true;
  };
  std::size_t pos = 0;
  while (pos < masked.size()) {
    const std::size_t start = pos;
    const char32_t c = NextUtf8(masked, pos);
    if (isWordLetter(c)) {
      word += masked.substr(start, pos - start);
      continue;
    }
    if (isWord()) return true;
    word.clear();
  }
  return isWord();
}

std::optional<std::string> EnglishTexts::Translate(std::string_view segment) const {
  std::vector<std::string> numbers;
  const std::string masked = Mask(segment, &numbers);
  std::size_t next = 0;
  return TranslateMasked(masked, numbers, next);
}

// Whole, else the longest known beginning that ends a word, and the rest
// after it translated the same way (an entry typed after its prompt, a value
// after its label).
std::optional<std::string> EnglishTexts::TranslateMasked(std::string_view masked, const std::vector<std::string>& numbers,
                                                         std::size_t& next) const {
  if (!HasWords(masked)) return Unmask(masked, numbers, next);
  if (masked.front() == ' ') {  // the blank after a known beginning
    std::optional<std::string> rest = TranslateMasked(masked.substr(1), numbers, next);
    if (rest) return " " + *rest;
    return std::nullopt;
  }
  if (const auto found = english_.find(masked); found != english_.end()) return Unmask(found->second, numbers, next);
  for (std::size_t length = masked.size() - 1; length > 0; --length) {
    if (IsLetter(masked[length]) && IsLetter(masked[length - 1])) continue;
    const auto found = english_.find(masked.substr(0, length));
    if (found == english_.end()) continue;
    std::size_t afterPrefix = next;
    std::string english = Unmask(found->second, numbers, afterPrefix);
    // The numbers of the beginning come first, whatever order its English has.
    afterPrefix = next + Count(masked.substr(0, length));
    std::optional<std::string> rest = TranslateMasked(masked.substr(length), numbers, afterPrefix);
    if (!rest) return std::nullopt;
    next = afterPrefix;
    return english + *rest;
  }
  return std::nullopt;
}

std::size_t EnglishTexts::Count(std::string_view masked) {
  std::size_t count = 0;
  for (std::size_t at = masked.find(kNumber); at != std::string_view::npos; at = masked.find(kNumber, at + kNumber.size())) {
    ++count;
  }
  return count;
}

// The pattern with its {n} replaced by the numbers from next on.
std::string EnglishTexts::Unmask(std::string_view pattern, const std::vector<std::string>& numbers, std::size_t& next) {
  std::string text;
  for (std::size_t i = 0; i < pattern.size();) {
    if (pattern.compare(i, kNumber.size(), kNumber) == 0 && next < numbers.size()) {
      text += numbers[next++];
      i += kNumber.size();
    } else {
      text += pattern[i++];
    }
  }
  return text;
}

std::string EnglishTexts::Row(const std::vector<std::string>& segments) const {
  std::string row;
  for (const std::string& segment : segments) {
    if (!row.empty()) row += "  ";
    row += Translate(segment).value_or(segment);
  }
  return row;
}

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Expected screen rows built the way a form is drawn: a fixed row, with
// texts laid over it at given columns. Columns count characters, not bytes,
// so box-drawing characters and umlauts take one column each.

#include <string>
#include <string_view>
#include <vector>

namespace quadrix::testing {

class ExpectedRow {
 public:
  // The row's fixed text from column 1, padded with blanks to 80 columns.
  explicit ExpectedRow(std::string_view utf8 = "", char fill = ' ') {
    Put(1, utf8);
    while (cells_.size() < 80) cells_.emplace_back(1, fill);
  }

  ExpectedRow& Put(int column, std::string_view utf8) {
    std::size_t at = static_cast<std::size_t>(column - 1);
    for (std::size_t i = 0; i < utf8.size();) {
      std::size_t length = 1;
      const auto lead = static_cast<unsigned char>(utf8[i]);
      if (lead >= 0xF0) length = 4;
      else if (lead >= 0xE0) length = 3;
      else if (lead >= 0xC0) length = 2;
      if (at >= cells_.size()) cells_.resize(at + 1, " ");
      cells_[at++] = std::string(utf8.substr(i, length));
      i += length;
    }
    return *this;
  }

  std::string Text() const {
    std::string text;
    for (std::size_t i = 0; i < 80 && i < cells_.size(); ++i) text += cells_[i];
    return text;
  }

 private:
  std::vector<std::string> cells_;
};

// A row of colour digits: `base` everywhere, `digit` over [column, column + length).
inline std::string ColourRow(char base, int column = 1, int length = 0, char digit = ' ') {
  std::string row(80, base);
  for (int c = column; c < column + length && c <= 80; ++c) row[static_cast<std::size_t>(c - 1)] = digit;
  return row;
}

// The number of characters (code points) of a UTF-8 text.
inline int Columns(std::string_view utf8) {
  int count = 0;
  for (const char byte : utf8) count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
  return count;
}

}  // namespace quadrix::testing

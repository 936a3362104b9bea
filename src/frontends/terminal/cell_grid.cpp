// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontends/terminal/cell_grid.h"

#include "frontends/terminal/screen_writer.h"

namespace quadrix {

// Reverse video does not swap the colours in the text; it only adds a word: "'A' default on
// #0000aa reverse".
std::string TermCell::ToString() const {
  std::string text = "'";
  AppendGlyph(text, glyph);
  text += "' " + foreground.ToString() + " on " + background.ToString();
  if (reverse) text += " reverse";
  return text;
}

}  // namespace quadrix

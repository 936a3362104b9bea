// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The graphics screen's picture told in German sentences, one a line, from
// the program's state: for a plot its function, range, special points,
// window crossings and integral; the signum picture; the complex vectors
// with their coordinates; the animation's circle. The English reading aid
// translates these lines as it does the screens' texts (src/topics/texts_en.tsv).

#include <string>
#include <vector>

#include "program/program.h"

namespace quadrix {

// The lines for the picture on the open graphics screen; none in text mode.
std::vector<std::string> DescribePicture(const Program& program);

// A number as the screens write it, two decimals, and zero without a sign.
std::string ScreenNumber(Real80 value);

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A key script for each topic, ending on a screen that shows it: for the
// tests that compare the outputs of two builds byte for byte.

namespace quadrix::testing {

struct TopicScript {
  const char* name;
  const char* keys;
};

inline constexpr TopicScript kTopicScripts[] = {
    {"curve-discussion-plot", " 11{Enter}0{Enter}-12{Enter}0{Enter}9"},  // x³ − 12x, its precision-"9" plot
    {"integral", " 21{Enter}-2{Enter}0{Enter}0{Enter}0{Enter}3{Enter}2{Enter}0{Enter}"},
    {"factorial", " 335{Enter}"},
    {"newton", " 41{Enter}-2{Enter}3{Enter}-4{Enter}5{Enter}-3{Enter}1{Enter}0{Space}{Enter}"},
    {"trigonometry", " 50{Enter}"},
    {"unusual-graphs", " 6 "},
    {"signum", " 7"},
    {"complex", " 81{Enter}2{Enter}3{Enter}4{Enter}M"},
    {"animation", " 966"},
};

}  // namespace quadrix::testing

// SPDX-License-Identifier: GPL-3.0-or-later
// Topic 9: a light-green circle on the function frame, moved with the digit
// keys 8, 4, 6, 2 and resized with + and -, until Q, q or Esc. Every key
// redraws the whole picture.

#include "topics/animation.h"

#include <cstdint>

#include "graphics/frames.h"
#include "graphics/plotter.h"
#include "platform/pc_colours.h"
#include "shell/console_helpers.h"

namespace quadrix {
namespace {

using keycode::kEscape;

constexpr std::int16_t kMove = 3;  // pixels per key
constexpr std::int16_t kSmallestRadius = 5;
constexpr std::int16_t kLargestRadius = 200;
constexpr std::int16_t kTopRow = 2;
constexpr std::int16_t kBottomRow = 479;
constexpr std::int16_t kLeftColumn = 2;
constexpr std::int16_t kRightColumn = 599;
constexpr const char* kHelpLine =
    "8:oben     4:links     6:rechts      2:unten     +,- :Radius       Q:Ende";

void Add(std::int16_t& value, int step) { value = static_cast<std::int16_t>(value + step); }

bool EndsAnimation(char key) { return key == 'q' || key == 'Q' || key == static_cast<char>(kEscape); }

void MoveCircle(TopicState& p, char key) {
  AnimationRegisters& a = p.animation;
  switch (key) {
    case '8': Add(a.circleY, -kMove); break;
    case '2': Add(a.circleY, kMove); break;
    case '4': Add(a.circleX, -kMove); break;
    case '6': Add(a.circleX, kMove); break;
    case '+': Add(a.circleRadius, 1); break;
    case '-': Add(a.circleRadius, -1); break;
    default:
      if (!EndsAnimation(key)) ErrorBeep(p);
      break;
  }
}

// Each test once: a key that crossed a limit has its step taken back, so the
// circle stays where it was.
void ApplyLimits(AnimationRegisters& a) {
  if (a.circleRadius < kSmallestRadius) Add(a.circleRadius, 1);
  if (a.circleRadius > kLargestRadius) Add(a.circleRadius, -1);
  if (a.circleY < kTopRow) Add(a.circleY, kMove);
  if (a.circleY > kBottomRow) Add(a.circleY, -kMove);
  if (a.circleX < kLeftColumn) Add(a.circleX, kMove);
  if (a.circleX > kRightColumn) Add(a.circleX, -kMove);
}

void DrawCircle(TopicState& p) {
  p.pc.graphics.SetColor(colour::kLightGreen);
  p.pc.graphics.Circle(p.animation.circleX, p.animation.circleY, p.animation.circleRadius);
}

}  // namespace

void AnimationModule(TopicState& p) {
  GraphicsScreen& screen = p.pc.graphics;
  AnimationRegisters& a = p.animation;
  OpenGraphics(p);
  p.pc.clock.Delay(300);
  DrawFunctionAxes(p);
  screen.OutTextXY(1, 470, kHelpLine);
  a.circleX = 300;
  a.circleY = 200;
  a.circleRadius = 50;
  DrawCircle(p);

  for (;;) {
    a.animationKey = static_cast<char>(p.pc.keyboard.ReadKey());
    MoveCircle(p, a.animationKey);
    screen.Clear();
    DrawFunctionAxes(p);
    screen.OutTextXY(1, 470, kHelpLine);
    ApplyLimits(a);
    DrawCircle(p);
    if (EndsAnimation(a.animationKey)) break;
  }

  screen.Close();
  p.pc.SetTextMode();
  p.pc.clock.Delay(200);
}

}  // namespace quadrix

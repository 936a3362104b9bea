// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The state of the topics layer: the graphics layer's, and the registers the
// topics keep for the whole run of the program.

#include "graphics/graphics_state.h"
#include "topics/coefficients.h"
#include "topics/topic_registers.h"

namespace quadrix {

struct TopicState : GraphicsState {
  using GraphicsState::GraphicsState;

  Coefficients coef;
  TrigRegisters trig;
  ComplexRegisters complex;
  NewtonRegisters newton;
  AnimationRegisters animation;
};

}  // namespace quadrix

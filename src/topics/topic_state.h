#pragma once
// The state of the topics layer: the graphics layer's, and the registers the
// topics keep for the whole run of the program.

#include "graphics/graphics_state.h"
#include "topics/coefficients.h"
#include "topics/topic_registers.h"
#include "topics/unusual_graphs.h"

namespace quadrix {

struct TopicState : GraphicsState {
  explicit TopicState(Pc& pc) : GraphicsState(pc, UnusualFormulaOf) {}

  Coefficients coef;
  TrigRegisters trig;
  ComplexRegisters complex;
  NewtonRegisters newton;
  AnimationRegisters animation;
};

}  // namespace quadrix

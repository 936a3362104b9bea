#pragma once
// The program's state and the PC it runs on, handed to every procedure.
//
// All program-wide state is zero when a Program is made and lives until it is
// destroyed; a test starts from a fresh Program without restarting anything.

#include <string>

#include "graphics/plot_state.h"
#include "platform/pc.h"
#include "topics/coefficients.h"
#include "topics/topic_registers.h"

namespace quadrix {

struct Program {
  explicit Program(Pc& pc) : pc(pc) {}

  Pc& pc;
  Coefficients coef;
  PlotState plot;
  TrigRegisters trig;
  ComplexRegisters complex;
  NewtonRegisters newton;
  AnimationRegisters animation;
  std::string previousLine;  // the line editor's last entry, for Ctrl-D and Ctrl-F
};

}  // namespace quadrix

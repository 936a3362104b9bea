#pragma once
// The nine topic procedures of the main menu. Each takes the program, runs to
// completion with its own screens and returns.

#include "shell/program.h"

namespace quadrix {

void DifferentialModule(Program& p);    // "1"
void IntegralModule(Program& p);        // "2"
void FactorialModule(Program& p);       // "3"
void NewtonModule(Program& p);          // "4"
void TrigModule(Program& p);            // "5"
void UnusualGraphsModule(Program& p);   // "6"
void SignumModule(Program& p);          // "7"
void ComplexModule(Program& p);         // "8"
void AnimationModule(Program& p);       // "9"

}  // namespace quadrix

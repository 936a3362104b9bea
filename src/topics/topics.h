#pragma once
// The nine topic procedures of the main menu. Each takes the program, runs to
// completion with its own screens and returns.

#include "topics/topic_state.h"

namespace quadrix {

void DifferentialModule(TopicState& p);    // "1"
void IntegralModule(TopicState& p);        // "2"
void FactorialModule(TopicState& p);       // "3"
void NewtonModule(TopicState& p);          // "4"
void TrigModule(TopicState& p);            // "5"
void UnusualGraphsModule(TopicState& p);   // "6"
void SignumModule(TopicState& p);          // "7"
void ComplexModule(TopicState& p);         // "8"
void AnimationModule(TopicState& p);       // "9"

}  // namespace quadrix

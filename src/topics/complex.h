#pragma once
// Topic 8's operations and drawing steps, open for tests.

#include "topics/topic_state.h"

namespace quadrix {

// z := z1 op z2 from coefA..coefD into zReal, zImag, and the result rows 19
// and 20 written. Each returns whether z was computed: a division by zero
// shows the error message instead and leaves zReal and zImag as they were.
bool ComplexAdd(TopicState& p);
bool ComplexSubtract(TopicState& p);
bool ComplexMultiply(TopicState& p);
bool ComplexDivide(TopicState& p);

// "Complex - Error !" blinking at column 31, row 19 and its explanation below.
void ShowComplexError(TopicState& p);

// True when a number lies strictly inside the drawing ranges: real part
// between -25 and 25, imaginary part between -30 and 30. NaN lies outside.
bool InsideDrawingRange(Real80 realPart, Real80 imagPart);

// The pixels of the vector tips: x = 300 + N(10·r), y = 200 − N(8.333·m).
// tipZ is filled only `withResult`. Call only for numbers inside the drawing
// ranges, so every coordinate is a small integer.
void ComputeVectorTips(TopicState& p, bool withResult);

}  // namespace quadrix

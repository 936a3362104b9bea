// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The registers that single topics keep for the whole run of the program.

#include <cstdint>

#include "numbers/real.h"

namespace quadrix {

// Plain working values that start at zero and that TopicState holds by value. A topic receives
// that state by reference, so what one visit stores is still there on the next until it is
// overwritten.
struct TrigRegisters {
  Real80 angleInput = 0;
  Real80 angleRadians = 0;
  // Shared by both table columns: TrigModule fills the pair for degrees, then overwrites it for
  // radians.
  Real80 sineValue = 0;
  Real80 cosineValue = 0;
  Real80 tanDegrees = 0;
  Real80 cotDegrees = 0;
  Real80 tanRadians = 0;
  Real80 cotRadians = 0;
  char curveKeyText = 0;
};

struct PixelPoint {
  std::int16_t x = 0;
  std::int16_t y = 0;
  bool operator==(const PixelPoint&) const = default;
};

struct ComplexRegisters {
  Real80 zReal = 0;
  Real80 zImag = 0;
  char operationKey = 0;
  PixelPoint tipZ1, tipZ2, tipZ;
};

struct NewtonRegisters {
  Real80 xn = 0;
  Real80 xNext = 0;
  Real80 fxn = 0;
  Real80 dfxn = 0;
  std::int16_t tableRow = 0;
  std::int16_t pageCount = 0;
};

struct AnimationRegisters {
  std::int16_t circleX = 0;
  std::int16_t circleY = 0;
  std::int16_t circleRadius = 0;
  char animationKey = 0;
};

}  // namespace quadrix

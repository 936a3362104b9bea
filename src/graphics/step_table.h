// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plotter's ten x steps, one per precision key, each stored as the six
// bytes of a Real48 (exponent byte first). A stored step is the Real48 nearest
// to its nominal value, so most lie a little above or below it; the number of
// points from x = −13 to 13 follows from the stored value, not the nominal one.

#include <array>

#include "graphics/graphics_state.h"
#include "numbers/real.h"

namespace quadrix {

struct StepRow {
  char key;     // '0'..'9'
  Real48 step;  // as stored
};

inline constexpr std::array<StepRow, 10> kStepTable = {{
    //         exponent  fraction, little-endian, sign in the top bit of the last byte
    {'0', {{0x81, 0x00, 0x00, 0x00, 0x00, 0x00}}},  // 1
    {'1', {{0x80, 0x00, 0x00, 0x00, 0x00, 0x00}}},  // 0.5
    {'2', {{0x7C, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}}},  // 0.05    stored 0.050000000000011368684
    {'3', {{0x7A, 0x71, 0x3D, 0x0A, 0xD7, 0x23}}},  // 0.01    stored 0.010000000000005115908
    {'4', {{0x79, 0x71, 0x3D, 0x0A, 0xD7, 0x23}}},  // 0.005   stored 0.0050000000000025579538
    {'5', {{0x77, 0x8D, 0x97, 0x6E, 0x12, 0x03}}},  // 0.001   stored 0.00099999999999944577667
    {'6', {{0x76, 0x8D, 0x97, 0x6E, 0x12, 0x03}}},  // 0.0005  stored 0.00049999999999972288833
    {'7', {{0x73, 0xE2, 0x58, 0x17, 0xB7, 0x51}}},  // 0.0001  stored 9.9999999999988986588e-05
    {'8', {{0x72, 0xE2, 0x58, 0x17, 0xB7, 0x51}}},  // 0.00005 stored 4.9999999999994493294e-05
    {'9', {{0x70, 0x1B, 0x47, 0xAC, 0xC5, 0x27}}},  // 0.00001 stored 9.9999999999961231012e-06
}};

// The stored step of a precision key, or null for a key that has none.
const Real48* FindStep(char precisionKey);

// The step of a precision key '0'..'9' as stored; other keys: unchanged.
void StepForPrecision(GraphicsState& p);

}  // namespace quadrix

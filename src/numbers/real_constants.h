// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Mathematical constants as the Real80 nearest to them.

#include "numbers/real.h"

namespace quadrix {

inline constexpr Real80 kTwoPi = 0xC.90FDAA22168C235p-1L;  // 2π

}  // namespace quadrix

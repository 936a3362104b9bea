// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/standard_streams.h"

#include <io.h>

#include <cstdio>

namespace quadrix {

// Asks the C runtime whether stderr's descriptor is a character device, such as a console.
bool ErrorsGoToATerminal() { return _isatty(_fileno(stderr)) != 0; }

}  // namespace quadrix

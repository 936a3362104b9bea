// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/standard_streams.h"

#include <unistd.h>

namespace quadrix {

bool ErrorsGoToATerminal() { return isatty(STDERR_FILENO) == 1; }

}  // namespace quadrix

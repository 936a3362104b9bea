// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Standard error sent to the null device and back again, at the level of the
// descriptor, so that what a library writes there directly goes nowhere too.

namespace quadrix {

// The descriptor standard error had, to give back, or -1 when it could not
// be redirected (it then stays as it was).
int SendStandardErrorToNull();
void RestoreStandardError(int saved);

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the program's standard streams are connected to.

namespace quadrix {

// Whether stderr is a terminal (a person watching: progress may be shown).
bool ErrorsGoToATerminal();

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Process numbers: this process's own, and whether another one still runs
// (a temporary named after a process that is gone was left by a killed run).

namespace quadrix {

long CurrentProcessId();

// True only when the system says for certain that no process has this
// number; a process of another user, or one the system will not tell about,
// counts as alive.
bool ProcessGone(long pid);

}  // namespace quadrix

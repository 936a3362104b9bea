// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Process numbers: this process's own, and whether another one still runs
// (a temporary named after a process that is gone was left by a killed run).

namespace quadrix {

long CurrentProcessId();
// Windows gives a gone process's number to a new process soon (wine to the
// very next one): a temporary named after this process may then be a killed
// run's, and only its lock tells whether it is this run's own.
#ifdef _WIN32
inline constexpr bool kProcessNumbersSoonReused = true;
#else
inline constexpr bool kProcessNumbersSoonReused = false;
#endif

// True only when the system says for certain that no process has this
// number; a process of another user, or one the system will not tell about,
// counts as alive.
bool ProcessGone(long pid);

}  // namespace quadrix

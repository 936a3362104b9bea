// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The page front-end: the whole program on the page's canvas, with the driver
// files built into the page.

namespace quadrix {

// Runs the program until it ends; returns its exit code. The page keeps the
// last screen and tells how to start again.
int RunWebPage();

}  // namespace quadrix

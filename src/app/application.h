// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program as a process: command line, choice of front-end, exit status.

namespace quadrix {

int RunApplication(int argc, const char* const* argv);

}  // namespace quadrix

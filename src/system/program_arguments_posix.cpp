// SPDX-License-Identifier: GPL-3.0-or-later
#include "system/program_arguments.h"

namespace quadrix {

// Copies argv into strings byte for byte, argv[0] included, and leaves the streams alone.
std::vector<std::string> ProgramArguments(int argc, char** argv) { return std::vector<std::string>(argv, argv + argc); }

void PrepareStandardStreams() {}

}  // namespace quadrix

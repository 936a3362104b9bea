// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line in UTF-8, and standard streams that pass bytes unchanged.

#include <string>
#include <vector>

namespace quadrix {

// The program's arguments, argv[0] first, in UTF-8. On Windows they are read
// from the wide command line: the narrow argv holds them in the ANSI code
// page, where "nö" arrives as "n\xf6" and other letters not at all.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Standard input, output and error in binary mode (no CR added before a
// line feed, none taken from a key file) and a console showing UTF-8, on
// Windows; nothing to do on POSIX.
void PrepareStandardStreams();

}  // namespace quadrix

// SPDX-License-Identifier: GPL-3.0-or-later
// Quadrix 3.0: the school-mathematics program on an emulated PC.

#include <string>
#include <vector>

#include "app/application.h"
#include "system/program_arguments.h"

// Runs the application on the argument list that ProgramArguments returns, and its result becomes
// the exit status.
int main(int argc, char** argv) {
  quadrix::PrepareStandardStreams();
  const std::vector<std::string> arguments = quadrix::ProgramArguments(argc, argv);
  std::vector<const char*> pointers;
  // The pointers borrow the strings' buffers, so arguments must stay unchanged while they are
  // used; unlike argv, no null pointer ends the list.
  for (const std::string& argument : arguments) pointers.push_back(argument.c_str());
  return quadrix::RunApplication(static_cast<int>(pointers.size()), pointers.data());
}

#pragma once
// Runs the built quadrix executable as a child process, as a script or an
// outside check would, and reports what it did.

#include <string>
#include <vector>

namespace quadrix::testing {

struct ProcessResult {
  int status = -1;       // exit status, or -1 when it did not exit normally
  std::string errors;    // what it wrote on stderr
  long peakMemoryKb = 0;  // its peak resident set
};

// Runs the program with these arguments, stdin and stdout on /dev/null.
ProcessResult RunQuadrixProcess(const std::vector<std::string>& arguments);

}  // namespace quadrix::testing

#include "frontends/terminal/terminal_frontend.h"

#include <iostream>

namespace quadrix {

int RunTerminalFrontend(const Options&, const DriverSource&) {
  std::cerr << "quadrix: the terminal front-end is not finished yet\n";
  return 2;
}

}  // namespace quadrix

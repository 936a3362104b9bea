// SPDX-License-Identifier: GPL-3.0-or-later
// Quadrix 3.0: the school-mathematics program on an emulated PC.

#include "app/application.h"

int main(int argc, char** argv) { return quadrix::RunApplication(argc, argv); }

# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build of the layers below the front-ends, and their tests under
# wine: the numbers (against MPFR), the emulated PC, the system layer, the
# pictures, the shell and the graphics. QUADRIX_WINDOWS_PROGRAM builds the
# rest (cmake/windows.cmake), once the headless front-end's files have their
# Windows side.
if(NOT QUADRIX_TESTS)
  return()
endif()
find_package(GTest REQUIRED)
pkg_check_modules(MPFR REQUIRED IMPORTED_TARGET mpfr)
enable_testing()
include(GoogleTest)
include(cmake/layer_tests.cmake)

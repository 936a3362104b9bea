# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: `cpack -G DEB` in a release build folder gives
# quadrix_3.0_amd64.deb, its library dependencies worked out by
# dpkg-shlibdeps from what the executable links.

set(CPACK_PACKAGE_NAME quadrix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})
set(CPACK_PACKAGE_VENDOR "The Quadrix developers")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_CONTACT "The Quadrix developers <quadrix@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "school mathematics to try out: curves, numbers and pictures")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Quadrix is a school-mathematics program in German: curve discussion of a\n"
       "cubic, the integral of a quintic, n! beside Stirling's formula, Newton's\n"
       "method, trigonometry, unusual graphs, the signum function, complex numbers\n"
       "as vectors and a circle moved with keys.\n"
       ".\n"
       "It runs on an emulated PC of its time, in a window, in a terminal or\n"
       "headless under a script, and computes every number in 80-bit extended\n"
       "precision.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)

# SPDX-License-Identifier: GPL-3.0-or-later
# The tests of the layers below the front-ends, each linking its layer alone.
quadrix_tests_of(numbers DIRS numbers SOURCES tests/support/mpfr_real80.cpp LIBRARIES quadrix_numbers PkgConfig::MPFR)
quadrix_tests_of(platform DIRS platform LIBRARIES quadrix_platform)
quadrix_tests_of(system DIRS system LIBRARIES quadrix_system)
quadrix_tests_of(render DIRS render LIBRARIES quadrix_render)
quadrix_tests_of(shell DIRS shell LIBRARIES quadrix_shell)
quadrix_tests_of(graphics DIRS graphics LIBRARIES quadrix_graphics)
